#pragma once
// PressGuard: for panels that come up on their own (ads) over what the player was about to
// press. The controls on its object and below it take no press until `seconds` of real time
// have passed since the object appeared (was enabled, or restart() was called when its content
// changed), and a press that began before it appeared never clicks them. The UI dispatcher
// asks it; a press it refuses goes nowhere.
//   { "type": "PressGuard", "seconds": 0.5 }
#include "platform/core/component.hpp"

namespace platform::ui {

class PressGuard final : public Component {
public:
    static constexpr float kDefaultSeconds = 0.5f;

    template <class V>
    void describe(V& v) {
        v.field("seconds", seconds);
    }
    void on_enable() override { restart(); }
    // The guarded content has just appeared (again): the wait starts now.
    void restart();

    // Whether a guard on `o` or above it refuses a press made at real time `now`.
    static bool refuses_press(const Object& o, double now);
    // Whether a guard on `o` or above it appeared after a press that began at `pressed_at`.
    static bool appeared_since(const Object& o, double pressed_at);

    float seconds = kDefaultSeconds;

private:
    double appeared_at_ = 0;
};

}  // namespace platform::ui
