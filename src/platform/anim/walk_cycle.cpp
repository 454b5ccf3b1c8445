#include "platform/anim/walk_cycle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace platform::anim {

namespace {

constexpr const char* kLimbNames[4] = {"LegL", "LegR", "ArmL", "ArmR"};
constexpr float kWalkingSpeed = 1.2f;  // m/s at which the swing is full
constexpr float kSettleRate = 6.0f;    // how fast the swing follows starting and stopping, per second
constexpr float kArmShare = 0.8f;

}  // namespace

void WalkCycle::start() {
    for (int i = 0; i < 4; ++i) limbs_[i] = object().child(kLimbNames[i]);
    last_ = transform().position();
}

void WalkCycle::late_update() {
    const float dt = world().time().delta_time;
    const Vec3 now = transform().position();
    const Vec3 moved{now.x - last_.x, 0, now.z - last_.z};
    last_ = now;
    if (dt <= 0) return;  // paused: the limbs hold their pose
    const float distance = moved.length();
    speed_ = distance / dt;
    const float target = std::clamp(speed_ / kWalkingSpeed, 0.0f, 1.0f);
    weight_ += (target - weight_) * std::min(1.0f, kSettleRate * dt);
    // One half turn of the phase per step: the legs cross once a stride.
    if (stride > 0)
        phase_ =
            std::fmod(phase_ + distance / stride * std::numbers::pi_v<float>, 2 * std::numbers::pi_v<float>);
    const float swing = std::sin(phase_) * swing_degrees * weight_;
    const float angles[4] = {swing, -swing, -swing * kArmShare, swing * kArmShare};
    for (int i = 0; i < 4; ++i) {
        if (limbs_[i]) limbs_[i]->transform().set_local_euler_angles({angles[i], 0, 0});
    }
}

}  // namespace platform::anim
