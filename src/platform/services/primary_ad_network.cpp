/*
 * Plays the part of an ad network on top of the AdScreen's clock. A load draws its outcome and
 * latency from the dice at the moment of the call, then schedules a callback that reports it;
 * until initialisation has completed, each load fails. Banners live as entries on the screen,
 * addressed by id, while full-screen ads go from a load through mark_loaded to a single present.
 * Scheduled work holds handles weakly and goes through with_live, so owners decide how long an ad
 * lives.
 */
#include "platform/services/primary_ad_network.hpp"

#include <fmt/format.h>

#include "platform/core/log.hpp"

namespace platform::services {

namespace {

constexpr const char* kPrimaryNetwork = "primary";
constexpr double kEventGap = 0.05;  // opening, impression and paid follow the show this closely

// Runs `call` with the handle still alive; a handle gone meanwhile drops the event.
template <class Handle, class Call>
void with_live(const std::weak_ptr<Handle>& weak, Call&& call) {
    // The strong pointer stays in scope during the call, so a callback that drops the owner's last
    // reference does not free the handle under itself. The destroyed check covers handles that
    // were destroyed but are still referenced.
    if (auto strong = weak.lock()) {
        if (!strong->destroyed()) call(*strong);
    }
}

}  // namespace

PrimaryAdNetwork::PrimaryAdNetwork(AdScreen& screen, AdNetworkBehaviour behaviour, std::uint64_t seed)
    : screen_(screen), behaviour_(std::move(behaviour)), dice_(seed) {}

void PrimaryAdNetwork::set_request_configuration(RequestConfiguration configuration) {
    configuration_ = std::move(configuration);
}

// Calls made while a start is under way join the waiting list and complete together. With
// initialise_fails set, the waiting callbacks are never run and initialising_ stays true, so later
// calls just wait as well.
void PrimaryAdNetwork::initialize(std::function<void()> done) {
    if (initialized_) {
        screen_.after(0, std::move(done));
        return;
    }
    waiting_for_init_.push_back(std::move(done));
    if (initialising_) return;
    initialising_ = true;
    log::info("ad: primary network initialising");
    screen_.after(behaviour_.initialise_seconds, [this] {
        if (behaviour_.initialise_fails) {
            log::info("ad: primary network did not finish initialising");
            return;
        }
        initialized_ = true;
        // The flag is set and the list moved out before any callback runs, so a callback that
        // calls initialize again goes to the schedule and does not grow the list being walked.
        auto waiting = std::move(waiting_for_init_);
        waiting_for_init_.clear();
        for (auto& w : waiting) w();
    });
}

// The draws come in a fixed order: latency, fill, then the failure. Changing that order, or
// skipping the latency draw for an uninitialised network, would change what a given seed produces.
// The latency is set on failure too, so errors arrive as late as fills do.
std::optional<AdError> PrimaryAdNetwork::draw_load(const AdRequest& request, double& latency) {
    last_request_ = request;
    latency = dice_.between(behaviour_.load_seconds_min, behaviour_.load_seconds_max);
    if (!initialized_) return AdError{0, "Internal error: the network is not initialised."};
    if (dice_.chance(behaviour_.fill_rate)) return std::nullopt;
    const AdFailure& f = dice_.failure(behaviour_);
    return AdError{f.code, f.message};
}

// The lifetime counts from the moment of loading: with an expiry of 3600 seconds, an ad loaded at
// 100 is ready while the clock is below 3700.
void PrimaryAdNetwork::mark_loaded(FullScreenAdHandle& ad) {
    ad.loaded_ = true;
    ad.expires_at_ = screen_.now() + behaviour_.expiry_seconds;
}

// Expiry clears no flag; it is found by comparing the clock at each call, so loaded_ alone does
// not mean the ad can be shown.
bool FullScreenAdHandle::is_loaded() const {
    return loaded_ && !destroyed_ && network_ && network_->screen_.now() < expires_at_;
}

// --- banners ----------------------------------------------------------------------------------

std::shared_ptr<BannerView> PrimaryAdNetwork::create_banner(std::string unit, AdSize size,
                                                            AdPosition position) {
    auto view = std::make_shared<BannerView>();
    view->network_ = this;
    // Held weakly, since a shared pointer to itself would keep the view alive forever. Scheduled
    // load events copy it.
    view->self_ = view;
    view->unit_ = unit;
    BannerOnScreen on_screen;
    on_screen.label = size.full_width ? fmt::format("Adaptive Banner {}", unit)
                                      : fmt::format("Banner {}x{} {}", size.width, size.height, unit);
    on_screen.width = size.width;
    on_screen.height = size.height;
    on_screen.full_width = size.full_width;
    on_screen.position = position;
    // The screen entry is made here, before any load, and the later calls find it by this id.
    view->screen_id_ = screen_.add_banner(std::move(on_screen));
    return view;
}

void BannerView::load(const AdRequest& request) {
    if (destroyed_) return;
    double latency = 0;
    auto error = network_->draw_load(request, latency);
    network_->screen_.after(latency, [weak = self_, error] {
        with_live(weak, [&](BannerView& v) {
            if (error) {
                if (v.failed_to_load) v.failed_to_load(*error);
                return;
            }
            if (v.loaded) v.loaded();
            // Values are in micros, so 1200 is 0.0012 USD. It is reported with each filled load,
            // whether or not the banner is visible.
            if (v.paid) v.paid({"USD", 1200});
        });
    });
}

void BannerView::show() {
    if (!destroyed_) network_->screen_.set_banner_visible(screen_id_, true);
}

void BannerView::hide() {
    if (!destroyed_) network_->screen_.set_banner_visible(screen_id_, false);
}

void BannerView::set_position(AdPosition position) {
    if (destroyed_) return;
    if (auto* b = network_->screen_.banner(screen_id_)) {
        b->position = position;
        // A standard position and custom coordinates exclude each other; without this reset an
        // earlier x and y would still be marked as in force.
        b->custom = false;
    }
}

void BannerView::set_position(int x, int y) {
    if (destroyed_) return;
    if (auto* b = network_->screen_.banner(screen_id_)) {
        b->custom = true;
        b->x = x;
        b->y = y;
    }
}

// Marks the view before removing its screen entry, so a load still pending reports nothing and a
// second destroy does nothing.
void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    network_->screen_.remove_banner(screen_id_);
}

bool BannerView::visible() const {
    if (destroyed_) return false;
    const auto* b = network_->screen_.banner(screen_id_);
    return b && b->visible;
}

// --- full-screen ads --------------------------------------------------------------------------

void PrimaryAdNetwork::present(const std::shared_ptr<FullScreenAdHandle>& ad,
                               std::function<void(const AdReward&)> earned) {
    std::weak_ptr<FullScreenAdHandle> weak = ad;
    if (!ad->is_loaded() || screen_.showing()) {
        // An ad that is not ready gives code 4 even while another is showing; code 1 means this ad
        // was ready but the screen was taken. In the second case the ad stays loaded and can be
        // shown later.
        AdError error{ad->is_loaded() ? 1 : 4,
                      ad->is_loaded() ? "Another full-screen ad is showing." : "The ad is not ready."};
        screen_.after(0, [weak, error] {
            with_live(weak, [&](FullScreenAdHandle& a) {
                if (a.events.failed_to_show) a.events.failed_to_show(error);
            });
        });
        return;
    }
    ad->loaded_ = false;  // an ad is shown once
    // One draw settles how the show ends. With 30 seconds to show and a skip after 5, an ad
    // presented at 100 gets 130 as its last value when watched and 105 when skipped.
    const bool watches = dice_.chance(behaviour_.watch_to_end);
    FullScreenAd shown{kPrimaryNetwork,
                       ad->kind_,
                       ad->unit_,
                       0,
                       behaviour_.show_seconds,
                       screen_.now() + (watches ? behaviour_.show_seconds : behaviour_.skip_after_seconds)};
    // The reward comes before closed, so a closed handler can already count on it. Ads without a
    // reward pass an empty function, and a handle destroyed during the show gets neither event.
    screen_.present(std::move(shown), [weak, earned = std::move(earned)](bool watched_to_end) {
        with_live(weak, [&](FullScreenAdHandle& a) {
            if (watched_to_end && earned) earned({"coins", 10});
            if (a.events.closed) a.events.closed();
        });
    });
    screen_.after(0, [weak] {
        with_live(weak, [](FullScreenAdHandle& a) {
            if (a.events.opening) a.events.opening();
        });
    });
    // Scheduled apart from opening so that it follows it by the gap; 25000 micros is 0.025 USD.
    screen_.after(kEventGap, [weak] {
        with_live(weak, [](FullScreenAdHandle& a) {
            if (a.events.impression) a.events.impression();
            if (a.events.paid) a.events.paid({"USD", 25000});
        });
    });
}

template <class Ad>
// NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the handle
std::shared_ptr<Ad> PrimaryAdNetwork::make_handle(std::string unit, const char* kind) {
    auto ad = std::make_shared<Ad>();
    ad->network_ = this;
    // Each ad class has its own typed self_, which lets load_handle reach that class's loaded and
    // failed_to_load callbacks.
    ad->self_ = ad;
    ad->unit_ = std::move(unit);
    ad->kind_ = kind;
    return ad;
}

template <class Ad>
void PrimaryAdNetwork::load_handle(Ad& ad, const AdRequest& request) {
    double latency = 0;
    auto error = draw_load(request, latency);
    screen_.after(latency, [weak = ad.self_, error] {
        with_live(weak, [&](Ad& a) {
            if (error) {
                if (a.failed_to_load) a.failed_to_load(*error);
                return;
            }
            // Marked before the event, so a loaded handler may show the ad at once. Loading again
            // restarts the expiry.
            a.network_->mark_loaded(a);
            if (a.loaded) a.loaded();
        });
    });
}

template <class Ad, class Done>
void PrimaryAdNetwork::load_new_handle(std::string unit, const AdRequest& request, const char* kind,
                                       Done done) {
    double latency = 0;
    auto error = draw_load(request, latency);
    // No handle exists yet, so there is no liveness check: done runs with either an error or a new
    // ad. The callback uses the network itself, which must still exist when the screen runs it.
    screen_.after(latency, [this, unit = std::move(unit), kind, error, done = std::move(done)] {
        if (error) {
            done(nullptr, error);
            return;
        }
        auto ad = make_handle<Ad>(unit, kind);
        mark_loaded(*ad);
        // The callback receives the sole strong reference; an ad it does not keep is freed.
        done(std::move(ad), std::nullopt);
    });
}

std::shared_ptr<InterstitialAd> PrimaryAdNetwork::create_interstitial(std::string unit) {
    return make_handle<InterstitialAd>(std::move(unit), "interstitial");
}

void InterstitialAd::load(const AdRequest& request) {
    network_->load_handle(*this, request);
}

void InterstitialAd::show() {
    // present needs a shared pointer, which the weak self_ supplies. Showing a destroyed ad
    // reports nothing, as the scheduled failure is dropped by with_live.
    if (auto self = self_.lock()) network_->present(self, nullptr);
}

std::shared_ptr<RewardedAd> PrimaryAdNetwork::create_rewarded(std::string unit) {
    return make_handle<RewardedAd>(std::move(unit), "rewarded video");
}

void RewardedAd::load(const AdRequest& request) {
    network_->load_handle(*this, request);
}

void RewardedAd::show(std::function<void(const AdReward&)> earned) {
    if (auto self = self_.lock()) network_->present(self, std::move(earned));
}

void RewardedInterstitialAd::show(std::function<void(const AdReward&)> earned) {
    if (auto self = self_.lock()) network_->present(self, std::move(earned));
}

void AppOpenAd::show() {
    if (auto self = self_.lock()) network_->present(self, nullptr);
}

void PrimaryAdNetwork::load_rewarded_interstitial(std::string unit, const AdRequest& request,
                                                  RewardedInterstitialLoaded done) {
    load_new_handle<RewardedInterstitialAd>(std::move(unit), request, "rewarded interstitial",
                                            std::move(done));
}

void PrimaryAdNetwork::load_app_open(std::string unit, const AdRequest& request, AppOpenLoaded done) {
    load_new_handle<AppOpenAd>(std::move(unit), request, "app open", std::move(done));
}

// The error reflects the state at the time of the call, even if initialisation completes before
// the callback runs 0.1 seconds later.
void PrimaryAdNetwork::open_ad_inspector(std::function<void(std::optional<AdError>)> closed) {
    std::optional<AdError> error;
    if (!initialized_) error = AdError{0, "The network is not initialised."};
    screen_.after(0.1, [closed = std::move(closed), error] { closed(error); });
}

void PrimaryAdNetwork::on_app_state_changed(std::function<void(AppState)> listener) {
    app_state_listeners_.push_back(std::move(listener));
}

// Listeners run directly inside this call, in the order they were registered, and not through the
// screen's schedule.
void PrimaryAdNetwork::notify_app_state(AppState state) {
    for (auto& l : app_state_listeners_) l(state);
}

}  // namespace platform::services
