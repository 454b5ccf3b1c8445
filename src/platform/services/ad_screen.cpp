/*
 * Runs the ads from one clock that moves only in advance_to(). Each step first ends a full-screen
 * ad that is due to leave, then posts the scheduled work that has come due. Callbacks go through
 * the main-thread queue, so a handler can schedule work or present another ad without disturbing
 * the lists walked here.
 */
#include "platform/services/ad_screen.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace platform::services {

void AdScreen::after(double delay, std::function<void()> work) {
    scheduled_.push_back({now_ + std::max(0.0, delay), next_order_++, std::move(work)});
}

std::uint64_t AdScreen::add_banner(BannerOnScreen banner) {
    banner.id = next_banner_++;
    banners_.push_back(std::move(banner));
    return banners_.back().id;
}

// The pointer leads into banners_, so adding or removing a banner can invalidate it.
BannerOnScreen* AdScreen::banner(std::uint64_t id) {
    auto it =
        std::find_if(banners_.begin(), banners_.end(), [id](const BannerOnScreen& b) { return b.id == id; });
    return it == banners_.end() ? nullptr : &*it;
}

void AdScreen::set_banner_visible(std::uint64_t id, bool visible) {
    BannerOnScreen* b = banner(id);
    if (!b || b->visible == visible) return;
    b->visible = visible;
    if (visible) {
        if (b->custom)
            log::info("ad: banner \"{}\" shown at ({}, {})", b->label, b->x, b->y);
        else
            log::info("ad: banner \"{}\" shown at position {}", b->label, static_cast<int>(b->position));
    } else {
        log::debug("ad: banner \"{}\" hidden", b->label);
    }
}

void AdScreen::remove_banner(std::uint64_t id) {
    std::erase_if(banners_, [id](const BannerOnScreen& b) { return b.id == id; });
}

double AdScreen::seconds_left() const {
    if (!current_) return 0;
    // An ad of 5 s started at 10 has 3 s left at 12, and 0 from 15 on.
    return std::max(0.0, current_->started + current_->length - now_);
}

void AdScreen::present(FullScreenAd ad, std::function<void(bool)> done) {
    ad.started = now_;
    log::info("ad: {} {} \"{}\" on screen for {:.0f} s", ad.network, ad.kind, ad.unit, ad.length);
    // This replaces the current ad and its callback, so present() expects that nothing is showing.
    current_ = std::move(ad);
    current_done_ = std::move(done);
    // Drops an earlier close press, which would otherwise end the new ad at the next step.
    close_requested_ = false;
}

void AdScreen::finish_full_screen() {
    const bool watched = now_ >= current_->started + current_->length;
    log::info("ad: {} {} \"{}\" closed ({})", current_->network, current_->kind, current_->unit,
              watched ? "watched to the end" : "skipped");
    current_.reset();
    close_requested_ = false;
    // The network's handlers run at the queued-work step, after the screen is clear.
    main_thread_.post([done = std::move(current_done_), watched] { done(watched); });
    current_done_ = nullptr;
}

void AdScreen::advance_to(double now) {
    now_ = now;
    if (current_ && (close_requested_ || now_ >= current_->leaves_at)) finish_full_screen();
    // Hands over what is due, in the order it was scheduled; the rest stays, in place.
    std::size_t kept = 0;
    for (Scheduled& s : scheduled_) {
        if (s.due <= now_) {
            due_.push_back(std::move(s));
        } else {
            // Skips moving an element onto itself, which could lose its work.
            if (&scheduled_[kept] != &s) scheduled_[kept] = std::move(s);
            ++kept;
        }
    }
    scheduled_.resize(kept);
    // std::sort is not stable, so the order number settles equal due times.
    std::sort(due_.begin(), due_.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Scheduled& s : due_) main_thread_.post(std::move(s.work));
    due_.clear();
}

void AdScreen::input(World& world) {
    advance_to(world.time().real_time);
    // Set after the clock moves, so an ad that has just left uncovers the game in the same frame.
    world.time().covered = showing();
}

}  // namespace platform::services
