/*
 * Turns the on-screen controls into a DrivingInput each frame. Pedals, and the left and right
 * buttons in their mode, go through the keyboard ramps; the wheel or tilt then replaces the ramped
 * steer. Either path can raise the engaged flag, which decides whether the bus is written to, and
 * the flag's value from the previous frame allows one last write after release.
 */
#include "world/touch_driving.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/input.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"

namespace world {

using platform::physics::SteeringMode;
using platform::physics::SteeringSettings;

namespace {
// A control the scene leaves unset counts as not held.
bool held(const platform::Ref<platform::ui::Selectable>& control) {
    return control && control->pressed();
}
}  // namespace

void TouchDriving::start() {
    shown_mode_ = SteeringSettings::mode();
    show_mode(shown_mode_);
}

void TouchDriving::update() {
    const SteeringMode mode = SteeringSettings::mode();
    if (mode != shown_mode_) {
        shown_mode_ = mode;
        show_mode(mode);
    }
    // The pedals and the steering buttons are on/off controls: they drive through the same ramps
    // as the keyboard. The wheel and the tilt steer as far as they are turned.
    platform::physics::HeldKeys keys;
    keys.forward = held(race);
    keys.back = held(brake);
    keys.handbrake = held(handbrake);
    keys.horn = held(horn);
    if (mode == SteeringMode::buttons) {
        keys.left = held(left);
        keys.right = held(right);
    }
    platform::physics::DrivingInput next = pedals_and_buttons_.update(keys, world().time().delta_time);
    bool engaged = !pedals_and_buttons_.idle();
    if (mode != SteeringMode::buttons) next.steer = analog_steering(mode, engaged);
    platform::physics::VehicleController* bus = vehicle_.get(world());
    // The extra write on the first idle frame passes on the released values; without it the bus
    // would keep the last engaged input.
    if (bus && (engaged || was_engaged_)) {
        // Starts from the bus's present input so that fields not set below keep their values.
        platform::physics::DrivingInput input = bus->input();
        input.throttle = next.throttle;
        input.brake = 0;
        input.handbrake = next.handbrake;
        input.steer = next.steer;
        input.horn = next.horn;
        bus->set_input(input);
    }
    was_engaged_ = engaged;
}

float TouchDriving::analog_steering(SteeringMode mode, bool& engaged) {
    switch (mode) {
        case SteeringMode::buttons:
            return 0;
        case SteeringMode::wheel: {
            if (!wheel) return 0;
            // Letting go recentres the slider and leaves engaged as the pedals set it; a wheel
            // held at its centre still counts as engaged.
            if (!wheel->pressed()) {
                if (wheel->value() != 0) wheel->set_value(0);
                return 0;
            }
            engaged = true;
            return std::clamp(wheel->value(), -1.0f, 1.0f);
        }
        case SteeringMode::tilt: {
            const platform::Input* input = world().services().input;
            const float x = input ? input->acceleration.x : 0;
            // A tilt of 0.07 is ignored, 0.1 steers 0.2, and 0.5 or more gives full lock.
            if (std::abs(x) < kTiltDeadZone) return 0;
            engaged = true;
            return std::clamp(x / kTiltFullLock, -1.0f, 1.0f);
        }
    }
    return 0;
}

// Tilt mode matches neither test, so both groups are hidden.
void TouchDriving::show_mode(SteeringMode mode) {
    platform::show(buttonSteering, mode == SteeringMode::buttons);
    platform::show(wheelSteering, mode == SteeringMode::wheel);
}

}  // namespace world
