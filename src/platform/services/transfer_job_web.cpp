// The browser's TransferJob: http(s) through emscripten's fetch (an XMLHttpRequest of the page),
// file:// from the files packaged with the page. A request the browser refuses (a network error,
// a cross-origin answer without permission, a time-out) settles with status 0 and counts as a
// network failure, as a failed connection does on the desktop. The size cap is checked as the
// body arrives: a larger answer fails at once and the rest is let go unread.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/services/transfer_job.hpp"

namespace platform::services {

// The state one transfer shares with the browser's callbacks. The callbacks hold it until the
// fetch settles; a job that is cancelled or destroyed first only marks it, so nothing the
// browser still calls into has gone.
struct TransferJob::Flight {
    Done done;
    TransferLimits limits;
    std::string post_body;   // fetch reads the body it sends from here, until the request settles
    bool delivered = false;  // done has run (or must not run any more)
    bool cancelled = false;

    void deliver(TransferResult result) {
        if (delivered) return;
        delivered = true;
        if (cancelled) {
            result = {};
            result.cancelled = true;
            result.error = "cancelled";
        }
        Done take = std::move(done);
        take(std::move(result));
    }
};

namespace {

struct Held {
    std::shared_ptr<TransferJob::Flight> flight;
};

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

TransferJob::Flight& flight_of(emscripten_fetch_t* fetch) {
    return *static_cast<Held*>(fetch->userData)->flight;
}

void settle(emscripten_fetch_t* fetch, TransferResult result) {
    auto* held = static_cast<Held*>(fetch->userData);
    held->flight->deliver(std::move(result));
    delete held;
    emscripten_fetch_close(fetch);
}

void on_success(emscripten_fetch_t* fetch) {
    TransferResult result;
    result.status = fetch->status;
    if (fetch->numBytes > flight_of(fetch).limits.max_body_bytes) {
        result.error =
            fmt::format("the answer is larger than {} bytes", flight_of(fetch).limits.max_body_bytes);
    } else {
        result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        result.ok = fetch->status >= 200 && fetch->status < 300;
        if (!result.ok) result.error = fmt::format("HTTP status {}", fetch->status);
    }
    settle(fetch, std::move(result));
}

void on_error(emscripten_fetch_t* fetch) {
    TransferResult result;
    result.status = fetch->status;
    result.error = fetch->status == 0 ? "the browser refused the request or it timed out (network failure)"
                                      : fmt::format("HTTP status {}", fetch->status);
    settle(fetch, std::move(result));
}

void on_progress(emscripten_fetch_t* fetch) {
    auto& flight = flight_of(fetch);
    const auto cap = flight.limits.max_body_bytes;
    if (flight.delivered || (fetch->totalBytes <= cap && fetch->dataOffset + fetch->numBytes <= cap)) return;
    TransferResult result;
    result.status = fetch->status;
    result.error = fmt::format("the answer is larger than {} bytes", cap);
    flight.deliver(std::move(result));  // the fetch itself settles later and is closed then
}

}  // namespace

TransferJob::~TransferJob() {
    cancel();
    if (flight_) flight_->delivered = true;  // a late answer finds no one waiting
}

void TransferJob::start(TransferRequest request, TransferLimits limits, Done done) {
    flight_ = std::make_shared<Flight>();
    flight_->done = std::move(done);
    flight_->limits = limits;
    if (starts_with(request.url, "file://")) {
        // The packaged files are in memory: read now, delivered from the event loop like the rest.
        auto* held = new Held{flight_};
        auto result = std::make_shared<TransferResult>(transfer(request, limits));
        struct Later {
            Held* held;
            std::shared_ptr<TransferResult> result;
        };
        emscripten_async_call(
            [](void* arg) {
                std::unique_ptr<Later> later(static_cast<Later*>(arg));
                later->held->flight->deliver(std::move(*later->result));
                delete later->held;
            },
            new Later{held, std::move(result)}, 0);
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    const bool post = !request.post_body.empty();
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    // Straight to the network: without REPLACE, fetch first looks in its IndexedDB cache and only
    // later sends the request, reading the body then.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.total_timeout_ms);
    attr.onsuccess = on_success;
    attr.onerror = on_error;
    attr.onprogress = on_progress;
    attr.userData = new Held{flight_};
    // fetch copies the header list at once; the body is read from the flight.
    const char* headers[] = {"Content-Type", request.content_type.c_str(), nullptr};
    if (post) {
        flight_->post_body = std::move(request.post_body);
        attr.requestHeaders = headers;
        attr.requestData = flight_->post_body.data();
        attr.requestDataSize = flight_->post_body.size();
    }
    emscripten_fetch(&attr, request.url.c_str());
}

void TransferJob::cancel() {
    if (!flight_ || flight_->delivered) return;
    flight_->cancelled = true;
    TransferResult result;
    flight_->deliver(std::move(result));
}

void TransferJob::wait() {}

}  // namespace platform::services
