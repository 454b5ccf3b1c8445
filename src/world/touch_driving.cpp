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
    bool engaged = held(race) || held(brake) || held(handbrake);
    const float steer = steering(mode, engaged);
    platform::physics::VehicleController* bus = vehicle_.get(world());
    if (bus && (engaged || was_engaged_)) {
        platform::physics::DrivingInput input = bus->input();
        input.throttle = (held(race) ? 1.0f : 0.0f) - (held(brake) ? 1.0f : 0.0f);
        input.brake = 0;
        input.handbrake = held(handbrake);
        input.steer = steer;
        bus->set_input(input);
    }
    was_engaged_ = engaged;
}

float TouchDriving::steering(SteeringMode mode, bool& engaged) {
    switch (mode) {
        case SteeringMode::buttons: {
            const bool l = held(left), r = held(right);
            engaged = engaged || l || r;
            return (r ? 1.0f : 0.0f) - (l ? 1.0f : 0.0f);
        }
        case SteeringMode::wheel: {
            if (!wheel) return 0;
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
            if (std::abs(x) < kTiltDeadZone) return 0;
            engaged = true;
            return std::clamp(x / kTiltFullLock, -1.0f, 1.0f);
        }
    }
    return 0;
}

void TouchDriving::show_mode(SteeringMode mode) {
    platform::show(buttonSteering, mode == SteeringMode::buttons);
    platform::show(wheelSteering, mode == SteeringMode::wheel);
}

}  // namespace world
