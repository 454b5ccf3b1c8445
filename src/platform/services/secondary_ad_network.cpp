/*
 * Simulates a video ad network on the clock of an AdScreen: calls check state and roll seeded
 * dice, then schedule state changes and listener notices on the screen. Initialize has to succeed
 * before Load can, and Show needs an unexpired time for the placement in ready_until_. A showing
 * uses that entry up, so the next one needs a new Load. Notices go through tell(), apart from the
 * end of a showing, which the screen reports.
 */
#include "platform/services/secondary_ad_network.hpp"

#include <memory>

#include "platform/core/log.hpp"

namespace platform::services {

namespace {
constexpr const char* kSecondaryNetwork = "secondary";
}

SecondaryAdNetwork::SecondaryAdNetwork(AdScreen& screen, AdNetworkBehaviour behaviour, std::uint64_t seed)
    : screen_(screen), behaviour_(std::move(behaviour)), dice_(seed) {}

template <class Listener, class Call>
void SecondaryAdNetwork::tell(double delay, Listener* listener, const Trackable* owner, Call call) {
    if (!listener) return;
    std::weak_ptr<bool> alive;
    if (owner) alive = owner->liveness();
    // An empty weak_ptr looks the same as one whose owner has died, so guarded remembers whether
    // an owner was given. Without one the listener is called unchecked and must outlive the delay.
    // A token that is alive but false also counts as gone.
    screen_.after(delay, [listener, alive, guarded = owner != nullptr, call = std::move(call)] {
        if (guarded) {
            auto token = alive.lock();
            if (!token || !*token) return;
        }
        call(*listener);
    });
}

void SecondaryAdNetwork::Initialize(const std::string& game_id, bool test_mode,
                                    VidnetInitializationListener* listener, const Trackable* owner) {
    game_id_ = game_id;
    test_mode_ = test_mode;
    if (initialized_) {
        tell(0, listener, owner, [](VidnetInitializationListener& l) { l.OnInitializationComplete(); });
        return;
    }
    if (initialising_) return;
    initialising_ = true;
    log::info("ad: secondary network initialising (game id \"{}\", test mode {})", game_id, test_mode);
    // An empty game id fails as well; initialized_ then stays false and Load answers
    // INITIALIZE_FAILED. On success the flag is scheduled ahead of the notice, since a listener
    // may call Load straight from its callback.
    const bool fails = behaviour_.initialise_fails || game_id.empty();
    if (!fails) screen_.after(behaviour_.initialise_seconds, [this] { initialized_ = true; });
    tell(behaviour_.initialise_seconds, listener, owner, [fails](VidnetInitializationListener& l) {
        if (fails)
            l.OnInitializationFailed(VidnetInitializationError::INVALID_ARGUMENT, "Initialisation failed.");
        else
            l.OnInitializationComplete();
    });
}

bool SecondaryAdNetwork::ready(const std::string& placement) const {
    auto it = ready_until_.find(placement);
    return it != ready_until_.end() && screen_.now() < it->second;
}

void SecondaryAdNetwork::Load(const std::string& placement, VidnetLoadListener* listener,
                              const Trackable* owner) {
    const double latency = dice_.between(behaviour_.load_seconds_min, behaviour_.load_seconds_max);
    if (!initialized_) {
        tell(0, listener, owner, [placement](VidnetLoadListener& l) {
            l.OnVidnetAdsFailedToLoad(placement, VidnetLoadError::INITIALIZE_FAILED, "Not initialised.");
        });
        return;
    }
    if (!dice_.chance(behaviour_.fill_rate)) {
        const AdFailure failure = dice_.failure(behaviour_);
        tell(latency, listener, owner, [placement, failure](VidnetLoadListener& l) {
            l.OnVidnetAdsFailedToLoad(placement, VidnetLoadError::NO_FILL, failure.message);
        });
        return;
    }
    // The lifetime runs from the arrival, not the request: a Load at 10 with latency 2 and an
    // expiry of 3600 is ready until 3612. Another load replaces the time.
    screen_.after(latency,
                  [this, placement] { ready_until_[placement] = screen_.now() + behaviour_.expiry_seconds; });
    tell(latency, listener, owner, [placement](VidnetLoadListener& l) { l.OnVidnetAdsAdLoaded(placement); });
}

void SecondaryAdNetwork::Show(const std::string& placement, VidnetShowListener* listener,
                              const Trackable* owner) {
    if (!initialized_ || !ready(placement) || screen_.showing()) {
        // With another ad on screen a placement that is not ready reports ALREADY_SHOWING, as that
        // test comes before NOT_READY.
        const auto error = !initialized_       ? VidnetShowError::NOT_INITIALIZED
                           : screen_.showing() ? VidnetShowError::ALREADY_SHOWING
                                               : VidnetShowError::NOT_READY;
        log::info("ad: secondary placement \"{}\" cannot be shown", placement);
        tell(0, listener, owner, [placement, error](VidnetShowListener& l) {
            l.OnVidnetAdsShowFailure(placement, error, "Placement cannot be shown.");
        });
        return;
    }
    ready_until_.erase(placement);
    const bool watches = dice_.chance(behaviour_.watch_to_end);
    // With show_seconds 30 and skip_after_seconds 5, an ad begun at 100 gets 130 as its last value
    // if the dice say it is watched to the end, else 105.
    FullScreenAd shown{kSecondaryNetwork,
                       "video",
                       placement,
                       0,
                       behaviour_.show_seconds,
                       screen_.now() + (watches ? behaviour_.show_seconds : behaviour_.skip_after_seconds)};
    tell(0, listener, owner, [placement](VidnetShowListener& l) { l.OnVidnetAdsShowStart(placement); });
    std::weak_ptr<bool> alive;
    if (owner) alive = owner->liveness();
    // The owner test of tell() is repeated here because the screen makes this call itself, with
    // the watched flag.
    screen_.present(std::move(shown), [listener, alive, guarded = owner != nullptr, placement](bool watched) {
        if (!listener) return;
        if (guarded) {
            auto token = alive.lock();
            if (!token || !*token) return;
        }
        listener->OnVidnetAdsShowComplete(
            placement, watched ? VidnetShowCompletionState::COMPLETED : VidnetShowCompletionState::SKIPPED);
    });
}

}  // namespace platform::services
