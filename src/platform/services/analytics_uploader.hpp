#pragma once
// AnalyticsUploader: posts analytics event lines in batches to an HTTP endpoint. Lines wait in a
// bounded queue (the oldest are dropped when it is full) that is kept by an KeptText (a
// file on the desktop, the page's localStorage in the browser), so events logged while offline
// are sent on a later run or after a reload. A kept queue that is too large or holds a line that
// is not a JSON object is damaged: one warning, and the queue starts empty. A failed post is
// retried later with a growing pause. The body of a post is {"events": [line, ...]}.
//
// enqueue() and clear() are called on the main thread and only take a short lock. On the desktop
// the transfer and the file writes happen on the uploader's thread; in the browser a timer of
// the page sends through fetch, on the main thread too, and keeps each change of the queue at the
// end of the frame that made it. Log lines are posted to the main thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/core/main_thread_queue.hpp"
#include "platform/services/kept_text.hpp"
#include "platform/services/transfer_job.hpp"
#include "platform/services/url_transfer.hpp"

namespace platform::services {

struct UploadSettings {
    std::string url{};
    std::chrono::milliseconds interval{10000};  // pause between posts, and the first retry pause
    std::chrono::milliseconds max_backoff{300000};
    std::size_t batch_size = 50;
    std::size_t max_queued = 10000;
    std::size_t max_event_bytes = 4096;  // a line longer than this is not one this service queued
    TransferLimits limits{.connect_timeout_ms = 3000, .total_timeout_ms = 10000, .max_body_bytes = 64 * 1024};
};

class AnalyticsUploader {
public:
    AnalyticsUploader(MainThreadQueue& main_thread, UploadSettings settings,
                      std::unique_ptr<KeptText> storage);
    // Stops the sending (a post in flight is cancelled) and keeps the queue.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    void enqueue(std::string_view line);
    // Forgets every queued line, the kept ones too.
    void clear();

    std::size_t queued() const;
    std::uint64_t uploaded() const;
    std::uint64_t dropped() const;

private:
    struct Entry {
        std::uint64_t seq;
        std::string line;
    };
    // The lines a post carries: up to the one numbered last_seq, `count` of them.
    struct Batch {
        std::uint64_t last_seq = 0;
        std::size_t count = 0;
    };

    void load_queue();
    void persist(std::unique_lock<std::mutex>& lock);
    // The body of the next post (called with the lock held).
    std::string take_batch(Batch& batch) const;
    // What the post of `batch` came to: its lines leave the queue, or the next try waits longer.
    void settle(const Batch& batch, const TransferResult& result);
    // The sending, which differs by platform: begins it, and hurries it when a batch is full.
    void start();
    void wake();
    // The queue changed and now holds `size` lines: keeps it soon, sends soon when a batch is full.
    void changed(std::size_t size);

    MainThreadQueue& main_thread_;
    UploadSettings settings_;
    std::unique_ptr<KeptText> storage_;
    mutable std::mutex mutex_;
    std::deque<Entry> queue_;
    std::uint64_t next_seq_ = 0;
    std::uint64_t uploaded_ = 0;
    std::uint64_t dropped_ = 0;
    bool dirty_ = false;
    bool failing_ = false;
    bool keep_failing_ = false;
    std::chrono::milliseconds backoff_;
    std::chrono::steady_clock::time_point next_attempt_{};
#ifdef __EMSCRIPTEN__
    void tick();
    std::unique_ptr<TransferJob> job_;
    bool in_flight_ = false;
    long timer_ = 0;
    long wake_timer_ = 0;
    long keep_timer_ = 0;
#else
    void run();
    void send_batch(std::unique_lock<std::mutex>& lock);
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
#endif
};

}  // namespace platform::services
