#pragma once
// AnimatorScri: starts its own animator when the bus enters its trigger (a door or a gate);
// playanimation: keeps its figure's walking clip "maleWalk" playing.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace platform::anim {
class LegacyAnimation;
}

namespace level {

class AnimatorScri final : public platform::Component {
public:
    void on_trigger_enter(const platform::Contact& contact) override;
};

class playanimation final : public platform::Component {
public:
    void start() override;
    void update() override;

private:
    platform::Ref<platform::anim::LegacyAnimation> animation_;
};

}  // namespace level
