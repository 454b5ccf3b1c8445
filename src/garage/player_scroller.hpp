#pragma once
// PlayerScroller: the garage's vehicle carousel. It owns the body colour captured when the
// player leaves the paint screen (CarColor), which level setup paints on the bus of a level.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace garage {

class PlayerScroller final : public platform::Component {
public:
    void on_create() override { Instance.reset(this); }

    // Unlocks the vehicle on show (a rewarded video of kind Car has earned it).
    void UnlockCar() {}

    // 0, 0, 0, 0 until the first capture; lasts until the game is closed.
    static inline platform::Color32 CarColor{0, 0, 0, 0};
    static inline platform::Ref<PlayerScroller> Instance;
};

}  // namespace garage
