#pragma once
// ChangeControl: the steering-mode button. Each press steps the vehicle controller's two global
// switches through buttons -> tilt -> steering wheel -> buttons; with both switches on (a state
// the cycle never makes) a press changes nothing.
#include "platform/core/component.hpp"

namespace world {

class ChangeControl final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.operation("ControlChnagers", &ChangeControl::ControlChnagers);
    }
    void ControlChnagers();
};

}  // namespace world
