#include "ads/rewarded_video_manager.hpp"

#include "garage/item_manager.hpp"
#include "garage/player_scroller.hpp"
#include "platform/core/world.hpp"

namespace ads {

namespace {
constexpr int kCashReward = 150;
}

void RewardedVideoManager::on_create() {
    if (!Instance) Instance.reset(this);
}

void RewardedVideoManager::ShowAd(Reward_OnRewardedVideo kind) {
    currentReward = kind;
    isRewarded = true;
}

void RewardedVideoManager::GrantReward() {
    if (!isRewarded) return;
    isRewarded = false;
    switch (currentReward) {
        case Reward_OnRewardedVideo::Cash:
            if (auto* coins = world().find_object_of_type<garage::ItemManager>())
                coins->AddScore(kCashReward);
            break;
        case Reward_OnRewardedVideo::Car:
            if (auto* garage = garage::PlayerScroller::Instance.get()) garage->UnlockCar();
            break;
        default:
            break;
    }
}

}  // namespace ads
