/*
 * Turns a click on the Button of the same object into a ShowAd call for the chosen reward.
 */
#include "ads/rewarded_button.hpp"

#include "ads/rewarded_video_manager.hpp"
#include "platform/core/object.hpp"

namespace ads {

void RewardedButton::start() {
    btn.reset(object().get_component<platform::ui::Button>());
    if (btn) {
        // The listener is stored in the button, so it tests its Ref before using this component.
        btn->on_click_listeners.push_back([self = platform::Ref<RewardedButton>(this)] {
            if (self) self->Watch_Rewarded_Video();
        });
    }
}

void RewardedButton::Watch_Rewarded_Video() {
    if (auto* manager = RewardedVideoManager::Instance.get()) manager->ShowAd(reward);
}

}  // namespace ads
