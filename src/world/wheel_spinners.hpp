#pragma once
// Wheel spinners: scripts that turn their object by a fixed angle about one of its own axes
// every frame (not scaled by frame time: they are a look, not a speed). One implementation, a
// table of what differs:
//   Rotate          30 about x      RotateJeepTyre  270 about x
//   TyreMove        60 about x      WHEELrOTATOR   -270 about z
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"

namespace world {

struct SpinStep {
    float x, y, z;  // degrees per frame about the object's own axes
};

template <const SpinStep& Step>
class WheelSpinner : public platform::Component {
public:
    void start() override { turn_ = platform::Quat::euler_degrees({Step.x, Step.y, Step.z}); }
    void update() override { transform().rotate(turn_); }

private:
    platform::Quat turn_;
};

inline constexpr SpinStep kRotateStep{30, 0, 0};
inline constexpr SpinStep kRotateJeepTyreStep{270, 0, 0};
inline constexpr SpinStep kTyreMoveStep{60, 0, 0};
inline constexpr SpinStep kWheelRotatorStep{0, 0, -270};

class Rotate final : public WheelSpinner<kRotateStep> {};
class RotateJeepTyre final : public WheelSpinner<kRotateJeepTyreStep> {};
class TyreMove final : public WheelSpinner<kTyreMoveStep> {};
class WHEELrOTATOR final : public WheelSpinner<kWheelRotatorStep> {};

}  // namespace world
