/*
 * Fetches one URL into a TransferResult, blocking until it ends. transfer sends file URLs to
 * read_local, which finds the path with local_path and reads it without a curl transfer, and runs
 * everything else on a fresh easy handle. During curl_easy_perform, curl calls on_body, which
 * gathers the body through a Sink, and on_progress, which polls the cancel flag. Failures come
 * back as text in error with ok left false, and both public functions start libcurl first through
 * global_init.
 */
#include "platform/services/url_transfer.hpp"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "platform/core/regular_file.hpp"

namespace platform::services {

namespace {

constexpr long kMaxRedirects = 3;

// curl_global_init must finish before other libcurl use, and transfers may start on several
// threads, so call_once lets one caller run it while the rest wait.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Passed to on_body through curl's void pointer: body points into the result being built, and
// too_big tells a cap overrun from other write errors.
struct Sink {
    std::string* body;
    std::size_t cap;
    bool too_big = false;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so body never exceeds cap: with a cap of 10 and 8 bytes held, a
    // chunk of 2 is taken and one of 3 stops the transfer.
    if (sink->body->size() + n > sink->cap) {
        sink->too_big = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, n);
    return n;
}

// A non-zero return makes curl end with CURLE_ABORTED_BY_CALLBACK, which transfer reports as
// cancelled; with a null flag the transfer runs on.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

bool is_file_url(std::string_view url) {
    constexpr std::string_view scheme = "file:";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

// The local path a file:// URL names (percent-escapes decoded), or nothing with the reason.
std::optional<std::filesystem::path> local_path(const std::string& url, std::string& error) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE) != CURLUE_OK) {
        error = "not a valid file URL";
        return std::nullopt;
    }
    char* host_text = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host_text, 0) == CURLUE_OK) {
        const std::unique_ptr<char, TextDeleter> host(host_text);
        if (*host && std::strcmp(host.get(), "localhost") != 0) {
            error = "a file URL can only name a file on this machine";
            return std::nullopt;
        }
    }
    char* path_text = nullptr;
    // Decoding turns "/my%20file" into "/my file", the name on disk.
    if (curl_url_get(parsed.get(), CURLUPART_PATH, &path_text, CURLU_URLDECODE) != CURLUE_OK) {
        error = "the file URL's path cannot be read";
        return std::nullopt;
    }
    const std::unique_ptr<char, TextDeleter> path(path_text);
    return std::filesystem::path(path.get());
}

// Of the limits only the size cap applies here, and the cancel flag plays no part. status stays 0,
// as no server answers.
TransferResult read_local(const TransferRequest& request, const TransferLimits& limits) {
    TransferResult result;
    if (!request.post_body.empty()) {
        result.error = "nothing can be posted to a file URL";
        return result;
    }
    const auto path = local_path(request.url, result.error);
    if (!path) return result;
    RegularFile file = read_regular_file(*path, limits.max_body_bytes);
    if (!file.ok()) {
        result.error = fmt::format("{} {}", path->string(), file.error);
        return result;
    }
    result.body = std::move(file.text);
    result.ok = true;
    return result;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

bool transfer_supports(std::string_view scheme) {
    global_init();
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    // protocols is an array ended by a null pointer; names are compared whole and with case.
    for (const char* const* p = info->protocols; p && *p; ++p) {
        if (scheme == *p) return true;
    }
    return false;
}

TransferResult transfer(const TransferRequest& request, const TransferLimits& limits,
                        const std::atomic<bool>* cancel) {
    global_init();
    if (is_file_url(request.url)) return read_local(request, limits);
    TransferResult result;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    CURL* c = curl.get();
    // Zeroed, so a failure for which curl writes no message is seen as empty and falls back to
    // curl_easy_strerror.
    char error_text[CURL_ERROR_SIZE] = {};
    Sink sink{&result.body, limits.max_body_bytes};
    std::unique_ptr<curl_slist, ListDeleter> headers;
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "file,http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: safe off the main thread
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.total_timeout_ms);
    // Stops early when the announced size is over the cap; on_body covers an answer that announces
    // none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_body_bytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    // Progress callbacks are off by default, and without them the cancel flag would not be polled.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &on_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
    if (!request.post_body.empty()) {
        // curl keeps pointers to the header list and the body, so headers and request must stay
        // alive until curl_easy_perform returns.
        headers.reset(curl_slist_append(nullptr, ("Content-Type: " + request.content_type).c_str()));
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.post_body.c_str());
        // An explicit size lets a body containing zero bytes go out whole.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.post_body.size()));
    }

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    curl_off_t retry_after = 0;
    // Read before the outcome is judged, so a failed answer such as 503 still passes its
    // Retry-After on.
    if (curl_easy_getinfo(c, CURLINFO_RETRY_AFTER, &retry_after) == CURLE_OK)
        result.retry_after_s = static_cast<std::int64_t>(retry_after);

    // The order matters: an overrun in on_body surfaces as a plain write error, so too_big is
    // tested before the general code branch. For the status, 0 (no HTTP code) and 204 pass, while
    // 304 fails.
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.cancelled = true;
        result.error = "cancelled";
    } else if (sink.too_big || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = fmt::format("the answer is larger than {} bytes", limits.max_body_bytes);
    } else if (code != CURLE_OK) {
        result.error = error_text[0] ? error_text : curl_easy_strerror(code);
    } else if (result.status != 0 && (result.status < 200 || result.status > 299)) {
        result.error = fmt::format("the server answered with status {}", result.status);
    } else {
        result.ok = true;
    }
    // A partial body or a server's error page is dropped, so callers get text only with ok set.
    if (!result.ok) result.body.clear();
    return result;
}

}  // namespace platform::services
