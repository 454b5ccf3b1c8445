#pragma once
// RewardedButton: a button that starts a rewarded video of its scene-set reward kind.
#include "ads/reward_on_rewarded_video.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"

namespace ads {

class RewardedButton final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("reward", reward);
        v.operation("Watch_Rewarded_Video", &RewardedButton::Watch_Rewarded_Video);
    }

    void start() override;
    void Watch_Rewarded_Video();

    Reward_OnRewardedVideo reward = Reward_OnRewardedVideo::Cash;
    platform::Ref<platform::ui::Button> btn;
};

}  // namespace ads
