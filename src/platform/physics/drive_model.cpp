#include "platform/physics/drive_model.hpp"

#include <algorithm>
#include <cmath>

namespace platform::physics {

namespace {
// Below this speed the vehicle counts as standing, and a reversed throttle may change gear.
constexpr float kStandstillKmh = 1.0f;
}  // namespace

float DriveModel::steer_limit(float speed_kmh) const {
    const float speed = std::abs(speed_kmh);
    const float lock = settings.full_lock_speed_kmh;
    const float high = std::max(settings.high_speed_kmh, lock + 1.0f);
    // Eases out quadratically, so most of the lock goes early: a bus at town speed already
    // turns far less than at walking pace.
    const float t = std::clamp((high - speed) / (high - lock), 0.0f, 1.0f);
    return settings.high_speed_steer_angle +
           (settings.max_steer_angle - settings.high_speed_steer_angle) * t * t;
}

float DriveModel::available_acceleration(float speed_kmh) const {
    const bool forward = gear_ == Gear::forward;
    const float top = forward ? settings.top_speed_kmh : settings.reverse_speed_kmh;
    const float peak = forward ? settings.acceleration : settings.reverse_acceleration;
    const float along = forward ? speed_kmh : -speed_kmh;  // speed in the gear's direction
    if (top <= 0 || along >= top) return 0;
    if (along <= 0) return peak;
    const float x = along / top;
    return peak * (1.0f - x * x * x * x);
}

void DriveModel::steer_towards(float target, float limit, float dt) {
    const float step = settings.steer_rate * dt;
    steer_ += std::clamp(target - steer_, -step, step);
    steer_ = std::clamp(steer_, -limit, limit);
}

DriveCommand DriveModel::update(const DrivingInput& input, float speed_kmh, float dt, bool engine_on,
                                bool enabled) {
    DriveCommand out;
    const float limit = steer_limit(speed_kmh);
    const bool standing = std::abs(speed_kmh) < kStandstillKmh;
    stood_s_ = standing ? stood_s_ + dt : 0.0f;
    if (!enabled) {
        steer_towards(0, limit, dt);
        out.brake = settings.brake_deceleration;
        out.handbrake = settings.handbrake_deceleration;
        out.steer_degrees = steer_;
        return out;
    }

    const float throttle = std::clamp(input.throttle, -1.0f, 1.0f);
    float brake = std::clamp(input.brake, 0.0f, 1.0f);
    const bool may_change_gear = standing && stood_s_ >= settings.gear_change_delay_s;
    if (gear_ == Gear::forward && throttle < 0) {
        if (may_change_gear) {
            gear_ = Gear::reverse;
        } else {
            brake = std::max(brake, -throttle);
        }
    } else if (gear_ == Gear::reverse && throttle > 0) {
        if (may_change_gear) {
            gear_ = Gear::forward;
        } else {
            brake = std::max(brake, throttle);
        }
    }

    float drive = gear_ == Gear::forward ? std::max(throttle, 0.0f) : std::max(-throttle, 0.0f);
    if (!engine_on || brake > 0) drive = 0;
    const float direction = gear_ == Gear::forward ? 1.0f : -1.0f;
    const float pull = available_acceleration(speed_kmh);
    out.drive = direction * drive * pull;
    out.brake = brake * settings.brake_deceleration;
    // The throttle released, or the vehicle pushed past its gear's top speed (a boost, a
    // slope): the engine brakes.
    if (brake == 0 && (drive == 0 || pull == 0)) out.brake = settings.engine_braking;
    out.handbrake = input.handbrake ? settings.handbrake_deceleration : 0.0f;

    steer_towards(std::clamp(input.steer, -1.0f, 1.0f) * limit, limit, dt);
    out.steer_degrees = steer_;
    return out;
}

}  // namespace platform::physics
