#pragma once
// RewardedVideoManager: the one entry point for rewarded videos. A caller names the reward kind;
// the manager plays a video and, once the network reports it watched to the end, grants the
// reward once: Cash adds 150 coins to the scene's coin counter, Car unlocks the vehicle on show
// in the garage. The first manager created takes Instance and keeps it.
#include "ads/reward_on_rewarded_video.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace ads {

class RewardedVideoManager final : public platform::Component {
public:
    void on_create() override;

    // Starts a video that earns `kind`.
    void ShowAd(Reward_OnRewardedVideo kind);
    // The network says the video was watched to the end: grants the pending reward once.
    void GrantReward();

    Reward_OnRewardedVideo currentReward = Reward_OnRewardedVideo::Cash;
    bool isRewarded = false;

    static inline platform::Ref<RewardedVideoManager> Instance;
};

}  // namespace ads
