/*
 * Turns held keys, and a gamepad in use, into one DrivingInput per update. set() records keys and
 * flips the lights and indicator; update() passes the held keys through driving_, then lays tilt
 * steering, those switches and finally the pad over the result, so the order decides which source
 * wins.
 */
#include "app/desktop/driving_keys.hpp"

#include <algorithm>
#include <cmath>

namespace app::desktop {

using platform::physics::DrivingInput;
using platform::physics::Indicator;

namespace {

// Stops at the target instead of overshooting: 0.9 towards 1 by 0.2 gives 1. The step must not be
// negative.
float approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

constexpr float kPadDeadZone = 0.15f;

}  // namespace

void DrivingKeys::set(Key key, bool down) {
    const bool was = held(key);
    held_[static_cast<std::size_t>(key)] = down;
    // Repeated down events for a held key end here; otherwise holding it would keep toggling.
    if (!down || was) return;
    if (key == Key::l) lights_ = !lights_;
    if (key == Key::i) indicator_ = indicator_ == Indicator::left ? Indicator::off : Indicator::left;
    if (key == Key::o) indicator_ = indicator_ == Indicator::right ? Indicator::off : Indicator::right;
}

DrivingInput DrivingKeys::update(float dt, bool tilt, const GamepadState& pad) {
    platform::physics::HeldKeys keys;
    keys.forward = held(Key::up) || held(Key::w);
    keys.back = held(Key::down) || held(Key::s);
    keys.brake = held(Key::space);
    keys.horn = held(Key::h);
    const bool left = held(Key::left) || held(Key::a);
    const bool right = held(Key::right) || held(Key::d);
    if (tilt) {
        // The steering keys lean the emulated device instead of turning the wheel.
        const float target = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
        // Both steering keys together give target 0, so the lean returns to level at kTiltRate's
        // counterpart, kTiltReturn.
        tilt_ = approach(tilt_, target, (target != 0 ? kTiltRate : kTiltReturn) * dt);
    } else {
        tilt_ = 0;
        keys.left = left;
        keys.right = right;
    }
    DrivingInput input = driving_.update(keys, dt);
    if (tilt) input.steer = std::abs(tilt_) < kTiltDeadZone ? 0 : tilt_;
    input.lights = lights_;
    input.indicator = indicator_;

    const bool pad_used =
        pad.connected && (std::abs(pad.steer) > kPadDeadZone || pad.throttle > kPadDeadZone ||
                          pad.brake > kPadDeadZone || pad.handbrake || pad.horn);
    if (pad_used) {
        if (std::abs(pad.steer) > kPadDeadZone) input.steer = pad.steer;
        // Keys and pad add up: full key throttle against a full pad brake gives 0.
        input.throttle = std::clamp(input.throttle + pad.throttle - pad.brake, -1.0f, 1.0f);
        input.handbrake = pad.handbrake;
        input.horn = input.horn || pad.horn;
    }
    // A lean still returning to level counts as engaged, even with the keys released.
    engaged_ = left || right || !driving_.idle() || tilt_ != 0 || pad_used;
    return input;
}

}  // namespace app::desktop
