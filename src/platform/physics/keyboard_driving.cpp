#include "platform/physics/keyboard_driving.hpp"

#include <algorithm>
#include <cmath>

namespace platform::physics {

namespace {

// Moves `value` towards `target` over `dt` seconds: at `rate` per second away from zero, at
// `return_rate` towards it, so a control crossing the centre comes back fast and then builds up
// on the other side at the held rate.
float ramp(float value, float target, float rate, float return_rate, float dt) {
    float time = dt;
    if (value != 0 && (target == 0 || (value > 0) != (target > 0))) {
        const float needed = std::abs(value) / return_rate;
        if (needed >= time) return value + (value < 0 ? 1 : -1) * return_rate * time;
        value = 0;
        time -= needed;
    }
    if (value == target) return value;
    const float step = (value < target ? 1 : -1) * (std::abs(target) > std::abs(value) ? rate : return_rate);
    const float next = value + step * time;
    return step > 0 ? std::min(next, target) : std::max(next, target);
}

float direction(bool minus, bool plus) {
    return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

}  // namespace

DrivingInput KeyboardDriving::update(const HeldKeys& keys, float dt) {
    steer_ = ramp(steer_, direction(keys.left, keys.right), kSteerRate, kSteerReturnRate, dt);
    throttle_ = ramp(throttle_, direction(keys.back, keys.forward), kThrottleRate, kThrottleReturnRate, dt);
    held_any_ = keys != HeldKeys{};
    DrivingInput input;
    input.steer = steer_;
    input.throttle = throttle_;
    input.brake = keys.brake ? 1.0f : 0.0f;
    input.handbrake = keys.handbrake;
    input.horn = keys.horn;
    return input;
}

}  // namespace platform::physics
