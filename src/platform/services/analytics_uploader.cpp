#include "platform/services/analytics_uploader.hpp"

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace platform::services {

AnalyticsUploader::AnalyticsUploader(MainThreadQueue& main_thread, UploadSettings settings,
                                     std::unique_ptr<KeptText> storage)
    : main_thread_(main_thread),
      settings_(std::move(settings)),
      storage_(std::move(storage)),
      backoff_(settings_.interval) {
    load_queue();
    start();
}

void AnalyticsUploader::load_queue() {
    // A queue this service kept holds at most max_queued lines of at most max_event_bytes each;
    // anything else is not read, and is replaced when the queue is next kept.
    StoredText kept = storage_->load(settings_.max_queued * (settings_.max_event_bytes + 1));
    const auto damaged = [&](std::string_view why) {
        queue_.clear();
        dirty_ = true;
        log::warning("analytics: the upload queue in {} is not used ({}); it starts empty", storage_->where(),
                     why);
    };
    if (!kept.error.empty()) return damaged(kept.error);
    if (!kept.text) return;
    std::istringstream in(*kept.text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line.size() > settings_.max_event_bytes) return damaged("a line is too long to be an event");
        if (line.front() != '{' || !nlohmann::json::accept(line))
            return damaged("a line is not a JSON object");
        queue_.push_back({next_seq_++, std::move(line)});
        if (queue_.size() > settings_.max_queued) queue_.pop_front();
    }
}

void AnalyticsUploader::enqueue(std::string_view line) {
    std::size_t size = 0;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({next_seq_++, std::string(line)});
        if (queue_.size() > settings_.max_queued) {
            queue_.pop_front();
            ++dropped_;
        }
        dirty_ = true;
        size = queue_.size();
    }
    changed(size);
}

void AnalyticsUploader::clear() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        dirty_ = true;
    }
    changed(0);
}

std::size_t AnalyticsUploader::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::uint64_t AnalyticsUploader::uploaded() const {
    std::lock_guard lock(mutex_);
    return uploaded_;
}

std::uint64_t AnalyticsUploader::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

// Hands a snapshot of the queue to the storage, which replaces the kept one in one step, so a
// crash or a reload mid-write never leaves half a queue. Called with the lock held; keeps
// without it. A failure is said once until keeping works again.
void AnalyticsUploader::persist(std::unique_lock<std::mutex>& lock) {
    std::string text;
    for (const Entry& e : queue_) {
        text += e.line;
        text += '\n';
    }
    dirty_ = false;
    lock.unlock();
    const std::string error = storage_->save(text);
    lock.lock();
    if (error.empty()) {
        keep_failing_ = false;
        return;
    }
    dirty_ = true;
    if (keep_failing_) return;
    keep_failing_ = true;
    main_thread_.post([where = storage_->where(), error] {
        log::warning("analytics: cannot keep the upload queue in {}: {}", where, error);
    });
}

std::string AnalyticsUploader::take_batch(Batch& batch) const {
    std::string body = R"({"events":[)";
    batch = {};
    for (const Entry& e : queue_) {
        if (batch.count == settings_.batch_size) break;
        if (batch.count) body += ',';
        body += e.line;
        batch.last_seq = e.seq;
        ++batch.count;
    }
    body += "]}";
    return body;
}

void AnalyticsUploader::settle(const Batch& batch, const TransferResult& result) {
    if (result.ok) {
        // Lines dropped or cleared meanwhile are simply no longer at the front.
        while (!queue_.empty() && queue_.front().seq <= batch.last_seq) queue_.pop_front();
        uploaded_ += batch.count;
        dirty_ = true;
        backoff_ = settings_.interval;
        next_attempt_ = {};
        if (failing_) {
            failing_ = false;
            main_thread_.post([url = settings_.url] { log::info("analytics: uploading to {} again", url); });
        }
        return;
    }
    if (result.cancelled) return;
    next_attempt_ = std::chrono::steady_clock::now() + backoff_;
    backoff_ = std::min(backoff_ * 2, settings_.max_backoff);
    if (!failing_) {
        failing_ = true;
        main_thread_.post([url = settings_.url, reason = result.error] {
            log::warning("analytics: cannot upload events to {} ({}); they wait until it answers", url,
                         reason);
        });
    }
}

}  // namespace platform::services
