/*
 * Unlocks one rewarded-video button at a time from a position kept in the key-value store.
 * Enabling the component reads that position and makes only the matching button pressable.
 * ShowRewardedVideoAd hands the rewarded-video manager a callback, which pays the coins for the
 * current position first and only then advances, stores and re-reads it.
 */
#include "ads/dozen_video_manager.hpp"

#include "ads/rewarded_video_manager.hpp"
#include "garage/item_manager.hpp"
#include "platform/core/world.hpp"
#include "platform/store/key_value_store.hpp"

namespace ads {

namespace {
constexpr const char* kWatchedVideos = "WatchedVideos";
}

void DozenVideoManager::on_create() {
    Instance.reset(this);
}

void DozenVideoManager::on_enable() {
    ActivateButton();
}

void DozenVideoManager::ActivateButton() {
    watchedVideos = world().store().get_int(kWatchedVideos, 0);
    for (std::size_t i = 0; i < rewardedVideoButtons.size(); ++i) {
        if (auto* b = rewardedVideoButtons[i].get())
            b->set_interactable(static_cast<std::int32_t>(i) == watchedVideos);
    }
}

void DozenVideoManager::UpdateVideos() {
    ++watchedVideos;
    auto& store = world().store();
    store.set_int(kWatchedVideos, watchedVideos);
    // With 12 buttons, the twelfth reward raises the position to 12, so 0 is stored;
    // ActivateButton then reads that 0 back into the shared counter and the first button opens
    // again.
    if (watchedVideos == static_cast<std::int32_t>(rewardedVideoButtons.size()))
        store.set_int(kWatchedVideos, 0);
    ActivateButton();
}

void DozenVideoManager::ShowRewardedVideoAd() {
    auto* manager = RewardedVideoManager::Instance.get();
    if (!manager) return;
    const platform::Ref<DozenVideoManager> self(this);
    manager->ShowAd(Reward_OnRewardedVideo::Dozen, [self] {
        if (auto* ladder = self.get()) ladder->on_ladder_video_earned();
    });
}

void DozenVideoManager::on_ladder_video_earned() {
    const auto rung = static_cast<std::size_t>(watchedVideos);
    if (watchedVideos >= 0 && rung < rewardList.size()) {
        if (auto* coins = world().find_object_of_type<garage::ItemManager>())
            coins->AddScore(rewardList[rung]);
    }
    DozenReward();
}

}  // namespace ads
