/*
 * Runs a rewarded video from request to reward. ShowAd records the kind, a fresh ticket and an
 * optional hook, then hands over to the primary network's loaded ad or to the secondary network.
 * The secondary network's listener calls come back with a placement name only, so vidnet_ticket_
 * remembers which request its video belongs to. Completion passes that ticket to grant, which pays
 * out and runs the hook; a skip or failure passes it to not_earned.
 */
#include "ads/rewarded_video_manager.hpp"

#include <utility>

#include "ads/ads_data_manager.hpp"
#include "ads/ads_starter.hpp"
#include "garage/item_manager.hpp"
#include "garage/player_scroller.hpp"
#include "platform/core/log.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/world.hpp"

namespace ads {

namespace {
constexpr int kCashReward = 150;
}

void RewardedVideoManager::on_create() {
    // Long-lived: a start-up scene loaded again (consent withdrawn) must not add a second one.
    platform::keep_first_instance(Instance, *this);
}

void RewardedVideoManager::start() {
    // Only the manager that holds Instance waits for the network, so a duplicate never loads a
    // video.
    if (Instance.get() == this) start_sequence(wait_for_secondary_network());
}

platform::Sequence RewardedVideoManager::wait_for_secondary_network() {
    // The service is looked up afresh on each check, so it may appear, or finish initializing,
    // after this component starts.
    co_await platform::wait_until([this] {
        const auto* network = world().services().secondary_ads;
        return network && network->isInitialized();
    });
    isRewarded = false;
    Load_Rewarded_Video();
}

bool RewardedVideoManager::is_rewarded_placement(const std::string& placement) const {
    const AdsDataManager* c = AdsDataManager::Instance.get();
    return c && placement == c->vidnetRewardedID;
}

void RewardedVideoManager::Load_Rewarded_Video() {
    const AdsDataManager* c = AdsDataManager::Instance.get();
    if (auto* network = world().services().secondary_ads; network && c)
        network->Load(c->vidnetRewardedID, this, this);
}

void RewardedVideoManager::ShowAd(Reward_OnRewardedVideo kind) {
    ShowAd(kind, {});
}

void RewardedVideoManager::ShowAd(Reward_OnRewardedVideo kind, std::function<void()> when_earned) {
    currentReward = kind;
    isRewarded = true;
    // Incremented before use, so the first request gets ticket 1 and 0 stays free to mean none.
    ++ticket_;
    when_earned_ = std::move(when_earned);
    when_earned_ticket_ = ticket_;
    AdsStarter* driver = AdsStarter::Instance.get();
    if (driver && driver->rewardedAd && driver->rewardedAd->is_loaded()) {
        driver->ShowRewardedAd();
        return;
    }
    const AdsDataManager* c = AdsDataManager::Instance.get();
    auto* network = world().services().secondary_ads;
    if (!network || !c) return;  // no network to ask: the reward waits, as for a video not yet over
    // Set before Show, so a listener call made from inside Show already finds the right ticket.
    vidnet_ticket_ = ticket_;
    network->Show(c->vidnetRewardedID, this, this);
}

void RewardedVideoManager::GrantReward() {
    if (!isRewarded) return;
    // Cleared before paying, so a second call returns at the check above.
    isRewarded = false;
    switch (currentReward) {
        case Reward_OnRewardedVideo::Cash:
            if (auto* coins = world().find_object_of_type<garage::ItemManager>()) {
                coins->AddScore(kCashReward);
                platform::log::info("reward: {} coins", kCashReward);
            }
            break;
        case Reward_OnRewardedVideo::Car:
            if (auto* garage = garage::PlayerScroller::Instance.get()) {
                garage->UnlockCar();
                platform::log::info("reward: the vehicle on show is unlocked");
            }
            break;
        // The other kinds use up the pending reward without a payout here; a caller can act on
        // them through its when_earned hook.
        default:
            break;
    }
}

void RewardedVideoManager::grant(std::uint64_t ticket) {
    // If request 1 is followed by request 2, a late grant(1) meets pending ticket 2 and stops.
    // Zero needs its own test because pending_ticket() is also 0 when nothing waits.
    if (ticket == 0 || ticket != pending_ticket()) return;
    GrantReward();
    // Differs if paying the reward led to another ShowAd: the stored hook then belongs to that
    // newer request.
    if (ticket != when_earned_ticket_) return;
    when_earned_ticket_ = 0;
    // The hook is moved out before it runs, so it may itself call ShowAd and store a new hook.
    if (auto hook = std::exchange(when_earned_, {})) hook();
}

void RewardedVideoManager::not_earned(std::uint64_t ticket) {
    // A stale ticket leaves the newer request's reward pending.
    if (ticket != 0 && ticket == pending_ticket()) isRewarded = false;
}

void RewardedVideoManager::OnVidnetAdsAdLoaded(const std::string& placement) {
    if (!is_rewarded_placement(placement)) return;
    if (auto* c = AdsDataManager::Instance.get()) c->vidnetRewardedVideoLoaded = true;
}

void RewardedVideoManager::OnVidnetAdsShowFailure(const std::string& placement, svc::VidnetShowError,
                                                  const std::string&) {
    if (!is_rewarded_placement(placement)) return;
    not_earned(vidnet_ticket_);
    vidnet_ticket_ = 0;
}

void RewardedVideoManager::OnVidnetAdsShowComplete(const std::string& placement,
                                                   svc::VidnetShowCompletionState state) {
    if (!is_rewarded_placement(placement)) return;
    const std::uint64_t ticket = vidnet_ticket_;
    vidnet_ticket_ = 0;  // a repeated completion of the same video finds no ticket
    if (state != svc::VidnetShowCompletionState::COMPLETED) {
        not_earned(ticket);
        return;
    }
    platform::log::info("Vidnet Ads Rewarded Ad Completed");
    grant(ticket);
    Load_Rewarded_Video();
}

}  // namespace ads
