// AnalyticsUploader's sending in the browser, on the page's main thread: a timer of the page
// looks at the queue every interval (at once when a batch is full) and posts the next batch
// through fetch (TransferJob), one at a time; the answer settles it between frames. The queue is
// kept in the page's localStorage at the end of each frame that changed it, so a reload or a
// closed page loses none of it.
#include <emscripten/eventloop.h>

#include "platform/services/analytics_uploader.hpp"
#include "platform/store/local_storage_area.hpp"

namespace platform::services {

std::unique_ptr<KeptText> make_platform_kept_text(const std::filesystem::path&,
                                                  std::string_view browser_name) {
    static LocalStorageArea page_storage;
    return make_area_kept_text(page_storage, std::string(browser_name));
}

void AnalyticsUploader::start() {
    job_ = std::make_unique<TransferJob>();
    timer_ = emscripten_set_interval([](void* self) { static_cast<AnalyticsUploader*>(self)->tick(); },
                                     static_cast<double>(settings_.interval.count()), this);
}

AnalyticsUploader::~AnalyticsUploader() {
    emscripten_clear_interval(timer_);
    if (wake_timer_) emscripten_clear_timeout(wake_timer_);
    if (keep_timer_) emscripten_clear_timeout(keep_timer_);
    job_.reset();  // a post in flight is cancelled and never answered
    std::unique_lock lock(mutex_);
    if (dirty_) persist(lock);
}

void AnalyticsUploader::wake() {
    if (in_flight_ || wake_timer_) return;
    wake_timer_ = emscripten_set_timeout(
        [](void* self) {
            auto& uploader = *static_cast<AnalyticsUploader*>(self);
            uploader.wake_timer_ = 0;
            uploader.tick();
        },
        0, this);
}

void AnalyticsUploader::changed(std::size_t size) {
    if (!keep_timer_) {
        // Once for all the events of this frame: the whole queue is one write.
        keep_timer_ = emscripten_set_timeout(
            [](void* self) {
                auto& uploader = *static_cast<AnalyticsUploader*>(self);
                uploader.keep_timer_ = 0;
                std::unique_lock lock(uploader.mutex_);
                if (uploader.dirty_) uploader.persist(lock);
            },
            0, this);
    }
    if (size >= settings_.batch_size) wake();
}

void AnalyticsUploader::tick() {
    std::unique_lock lock(mutex_);
    if (dirty_) persist(lock);
    if (in_flight_ || queue_.empty() || std::chrono::steady_clock::now() < next_attempt_) return;
    auto batch = std::make_shared<Batch>();
    TransferRequest request;
    request.url = settings_.url;
    request.post_body = take_batch(*batch);
    in_flight_ = true;
    job_->start(std::move(request), settings_.limits, [this, batch](TransferResult result) {
        in_flight_ = false;
        std::unique_lock settled(mutex_);
        settle(*batch, result);
        // The sent lines leave the kept queue at once: a reload now does not send them again.
        if (dirty_) persist(settled);
        const bool more = queue_.size() >= settings_.batch_size;
        settled.unlock();
        if (more) wake();
    });
}

}  // namespace platform::services
