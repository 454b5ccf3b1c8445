// AnalyticsUploader's sending on a thread of its own (the desktop): it waits for a full batch or
// the interval, writes the queue and posts the next batch with the blocking transfer, the lock
// let go while it runs. The queue is kept in a file.
#include "platform/services/analytics_uploader.hpp"

namespace platform::services {

std::unique_ptr<KeptText> make_platform_kept_text(const std::filesystem::path& path, std::string_view) {
    return make_file_kept_text(path);
}

void AnalyticsUploader::start() {
    thread_ = std::thread([this] { run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cancel_ = true;
    wake_.notify_all();
    thread_.join();
    std::unique_lock lock(mutex_);
    if (dirty_) persist(lock);
}

void AnalyticsUploader::wake() {
    wake_.notify_one();
}

// The thread keeps the queue before each post and when it stops.
void AnalyticsUploader::changed(std::size_t size) {
    if (size >= settings_.batch_size) wake();
}

void AnalyticsUploader::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, settings_.interval,
                       [this] { return stop_ || queue_.size() >= settings_.batch_size; });
        if (stop_) break;
        if (dirty_) persist(lock);
        if (!queue_.empty() && std::chrono::steady_clock::now() >= next_attempt_) send_batch(lock);
    }
}

void AnalyticsUploader::send_batch(std::unique_lock<std::mutex>& lock) {
    Batch batch;
    TransferRequest request;
    request.url = settings_.url;
    request.post_body = take_batch(batch);
    lock.unlock();
    const TransferResult result = transfer(request, settings_.limits, &cancel_);
    lock.lock();
    settle(batch, result);
}

}  // namespace platform::services
