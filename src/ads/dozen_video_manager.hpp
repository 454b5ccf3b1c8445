#pragma once
// DozenVideoManager: a ladder of rewarded-video buttons of which only the next one can be
// pressed. The position on the ladder is stored under "WatchedVideos" and starts again at 0
// once every button has been watched. A video started from the ladder that is watched to the
// end pays its rung's coins (rewardList, to the scene's coin counter) and moves the ladder on
// (DozenReward).
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"

namespace ads {

class DozenVideoManager final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("rewardedVideoButtons", rewardedVideoButtons);
        v.field("rewardList", rewardList);
        v.operation("ActivateButton", &DozenVideoManager::ActivateButton);
        v.operation("UpdateVideos", &DozenVideoManager::UpdateVideos);
        v.operation("DozenReward", &DozenVideoManager::DozenReward);
        v.operation("ShowRewardedVideoAd", &DozenVideoManager::ShowRewardedVideoAd);
    }

    void on_create() override;
    void on_enable() override;

    void ActivateButton();
    void UpdateVideos();
    void DozenReward() { UpdateVideos(); }
    void ShowRewardedVideoAd();

    static inline platform::Ref<DozenVideoManager> Instance;
    static inline std::int32_t watchedVideos = 0;

    std::vector<platform::Ref<platform::ui::Button>> rewardedVideoButtons;
    std::vector<std::int32_t> rewardList;

private:
    void on_ladder_video_earned();
};

}  // namespace ads
