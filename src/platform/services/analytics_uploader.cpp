#include "platform/services/analytics_uploader.hpp"

#include <cerrno>
#include <cstdio>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"

namespace platform::services {

AnalyticsUploader::AnalyticsUploader(MainThreadQueue& main_thread, UploadSettings settings)
    : main_thread_(main_thread), settings_(std::move(settings)), backoff_(settings_.interval) {
    load_queue();
    start();
}

void AnalyticsUploader::load_queue() {
    // A queue this service wrote holds at most max_queued events of a few hundred bytes; a file
    // that is larger, or not a regular file, is not read (it is replaced on the next save).
    constexpr std::size_t kMaxEventBytes = 4096;
    const RegularFile kept = read_regular_file(settings_.queue_file, settings_.max_queued * kMaxEventBytes);
    if (!kept.ok()) {
        if (std::filesystem::exists(settings_.queue_file))
            log::warning("analytics: queue {} not read: the file {}", settings_.queue_file.string(),
                         kept.error);
        return;
    }
    std::istringstream in(kept.text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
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
    if (size >= settings_.batch_size) wake();
}

void AnalyticsUploader::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    dirty_ = true;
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

// Writes a snapshot of the queue to a side file, then moves it over the queue file, so a crash
// mid-write never leaves half a queue. Called with the lock held; writes without it.
void AnalyticsUploader::persist(std::unique_lock<std::mutex>& lock) {
    std::string text;
    for (const Entry& e : queue_) {
        text += e.line;
        text += '\n';
    }
    dirty_ = false;
    lock.unlock();
    std::error_code ec;
    const auto side = settings_.queue_file.string() + ".new";
    if (std::FILE* out = open_regular_file_for_writing(side, false)) {
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (std::fclose(out) != 0 || !written) ec = std::make_error_code(std::errc::io_error);
    } else {
        ec = std::error_code(errno, std::generic_category());
    }
    if (!ec) std::filesystem::rename(side, settings_.queue_file, ec);
    lock.lock();
    if (ec) {
        dirty_ = true;
        main_thread_.post([path = settings_.queue_file.string(), reason = ec.message()] {
            log::warning("analytics: cannot keep the upload queue in {}: {}", path, reason);
        });
    }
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
            log::warning("analytics: cannot upload events to {} ({}); they wait on disk", url, reason);
        });
    }
}

}  // namespace platform::services
