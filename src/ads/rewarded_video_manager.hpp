#pragma once
// RewardedVideoManager: the one entry point for rewarded videos. A caller names the reward kind;
// the manager plays the primary network's rewarded ad if one is loaded, else the secondary
// network's rewarded placement, and grants the reward when the network reports the video watched
// to the end: Cash adds 150 coins to the scene's coin counter, Car unlocks the vehicle on show in
// the garage. The first manager created takes Instance and keeps it.
//
// Each ShowAd starts a new pending reward with its own ticket. Only the end of that very video
// can grant it, once: a repeated reward event, a late event of an earlier video, or a video that
// was skipped or failed grants nothing, and a skipped or failed video clears the pending reward.
#include <cstdint>
#include <functional>

#include "ads/reward_on_rewarded_video.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/reflect/field_traits.hpp"
#include "platform/services/secondary_ad_network.hpp"

namespace ads {

namespace svc = platform::services;

class RewardedVideoManager final : public platform::Component,
                                   public svc::VidnetLoadListener,
                                   public svc::VidnetShowListener {
public:
    template <class V>
    void describe(V& v) {
        platform::runtime_field(v, "currentReward", currentReward);
        platform::runtime_field(v, "isRewarded", isRewarded);
        v.operation("Load_Rewarded_Video", &RewardedVideoManager::Load_Rewarded_Video);
    }

    void on_create() override;
    void start() override;

    // Starts a video that earns `kind`.
    void ShowAd(Reward_OnRewardedVideo kind);
    // The same, and `when_earned` runs once after the reward, if this very video earns it (a
    // scene's binding to the end of its video, such as the video ladder's next rung).
    void ShowAd(Reward_OnRewardedVideo kind, std::function<void()> when_earned);
    // Grants the pending reward once (whatever video it belongs to).
    void GrantReward();
    void Load_Rewarded_Video();

    // The ticket of the pending reward (0: none). The network paths grant or drop by ticket.
    std::uint64_t pending_ticket() const { return isRewarded ? ticket_ : 0; }
    // The video of `ticket` was watched to the end.
    void grant(std::uint64_t ticket);
    // The video of `ticket` ended without earning (skipped, failed, closed early).
    void not_earned(std::uint64_t ticket);

    void OnVidnetAdsAdLoaded(const std::string& placement) override;
    void OnVidnetAdsFailedToLoad(const std::string&, svc::VidnetLoadError, const std::string&) override {}
    void OnVidnetAdsShowFailure(const std::string& placement, svc::VidnetShowError,
                                const std::string&) override;
    void OnVidnetAdsShowStart(const std::string&) override {}
    void OnVidnetAdsShowClick(const std::string&) override {}
    void OnVidnetAdsShowComplete(const std::string& placement, svc::VidnetShowCompletionState state) override;

    Reward_OnRewardedVideo currentReward = Reward_OnRewardedVideo::Cash;
    bool isRewarded = false;

    static inline platform::Ref<RewardedVideoManager> Instance;

private:
    platform::Sequence wait_for_secondary_network();
    bool is_rewarded_placement(const std::string& placement) const;

    std::function<void()> when_earned_;  // of the video of when_earned_ticket_
    std::uint64_t when_earned_ticket_ = 0;
    std::uint64_t ticket_ = 0;         // of the latest ShowAd
    std::uint64_t vidnet_ticket_ = 0;  // of the video the secondary network is playing
};

}  // namespace ads
