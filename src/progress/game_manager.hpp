#pragma once
// GameManager: a timed fade overlay. Fading() shows `Fade` and hides it 2 seconds of game time
// later.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
}

namespace progress {

class GameManager final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("Fade", Fade);
        v.operation("Fading", &GameManager::Fading);
        v.operation("FadingOff", &GameManager::FadingOff);
    }

    void Fading();
    void FadingOff();

    platform::Ref<platform::Object> Fade;
};

}  // namespace progress
