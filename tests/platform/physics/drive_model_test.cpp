// DriveModel on its own: gear choice, brakes, engine curve and the speed-sensitive steering limit.
#include <gtest/gtest.h>

#include "platform/physics/drive_model.hpp"

namespace platform::physics {
namespace {

using Gear = DriveModel::Gear;
constexpr float kDt = 0.02f;
const DriveSettings kSettings;

struct GearCase {
    const char* name;
    Gear start;
    DrivingInput input;
    float speed_kmh;
    Gear gear;
    int engine_sign;    // -1 backwards, 0 none, +1 forwards
    float brake_force;  // N
};

class DriveGearTest : public ::testing::TestWithParam<GearCase> {};

TEST_P(DriveGearTest, ThrottleBrakeAndGearFollowTheDriver) {
    const GearCase& c = GetParam();
    DriveModel model;
    if (c.start == Gear::reverse) model.update({.throttle = -1}, 0, kDt, true, true);
    ASSERT_EQ(model.gear(), c.start);

    const DriveCommand out = model.update(c.input, c.speed_kmh, kDt, true, true);
    EXPECT_EQ(model.gear(), c.gear);
    EXPECT_EQ((out.engine_force > 0) - (out.engine_force < 0), c.engine_sign);
    EXPECT_FLOAT_EQ(out.brake_force, c.brake_force);
    EXPECT_FLOAT_EQ(out.handbrake_force, c.input.handbrake ? kSettings.handbrake_force : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveGearTest,
    ::testing::Values(
        GearCase{"ThrottleDrivesForward", Gear::forward, {.throttle = 1}, 0, Gear::forward, 1, 0},
        GearCase{"ReverseThrottleBrakesWhileRolling",
                 Gear::forward,
                 {.throttle = -1},
                 30,
                 Gear::forward,
                 0,
                 kSettings.brake_force},
        GearCase{"ReverseThrottleAtStandstillReverses",
                 Gear::forward,
                 {.throttle = -1},
                 0.5f,
                 Gear::reverse,
                 -1,
                 0},
        GearCase{"ThrottleBrakesWhileReversing",
                 Gear::reverse,
                 {.throttle = 0.5f},
                 -10,
                 Gear::reverse,
                 0,
                 kSettings.brake_force * 0.5f},
        GearCase{
            "ThrottleAtStandstillLeavesReverse", Gear::reverse, {.throttle = 1}, -0.5f, Gear::forward, 1, 0},
        GearCase{"BrakeCutsTheEngine",
                 Gear::forward,
                 {.throttle = 1, .brake = 0.5f},
                 20,
                 Gear::forward,
                 0,
                 kSettings.brake_force * 0.5f},
        GearCase{"NoForceAtTopSpeed", Gear::forward, {.throttle = 1}, 80, Gear::forward, 0, 0},
        GearCase{"CoastingRollsOut", Gear::forward, {}, 30, Gear::forward, 0, kSettings.coast_force},
        GearCase{
            "HandbrakeHolds", Gear::forward, {.handbrake = true}, 0, Gear::forward, 0, kSettings.coast_force},
        GearCase{
            "OutOfRangeInputIsClamped", Gear::forward, {.throttle = 5, .brake = -2}, 0, Gear::forward, 1, 0}),
    [](const auto& info) { return info.param.name; });

TEST(DriveModelTest, EngineForceFallsToNothingAtEachGearsTopSpeed) {
    DriveModel model;
    EXPECT_FLOAT_EQ(model.available_force(0), kSettings.engine_force);
    float last = model.available_force(0);
    for (float v = 5; v <= 80; v += 5) {
        const float f = model.available_force(v);
        EXPECT_LT(f, last) << v;
        last = f;
    }
    EXPECT_FLOAT_EQ(model.available_force(kSettings.top_speed_kmh), 0);

    model.update({.throttle = -1}, 0, kDt, true, true);
    ASSERT_EQ(model.gear(), Gear::reverse);
    EXPECT_FLOAT_EQ(model.available_force(0), kSettings.engine_force * kSettings.reverse_force_ratio);
    EXPECT_GT(model.available_force(-15), 0);
    EXPECT_FLOAT_EQ(model.available_force(-kSettings.reverse_speed_kmh), 0);
}

TEST(DriveModelTest, SteeringLimitIsFullLockAtWalkingPaceAndShrinksWithSpeed) {
    DriveModel model;
    EXPECT_FLOAT_EQ(model.steer_limit(0), kSettings.max_steer_angle);
    EXPECT_FLOAT_EQ(model.steer_limit(kSettings.full_lock_speed_kmh), kSettings.max_steer_angle);
    EXPECT_FLOAT_EQ(model.steer_limit(-kSettings.full_lock_speed_kmh), kSettings.max_steer_angle);
    EXPECT_FLOAT_EQ(model.steer_limit(kSettings.top_speed_kmh), kSettings.high_speed_steer_angle);
    EXPECT_LT(model.steer_limit(50), kSettings.max_steer_angle / 3);
    for (float v = kSettings.full_lock_speed_kmh; v < kSettings.top_speed_kmh; v += 2)
        EXPECT_GT(model.steer_limit(v), model.steer_limit(v + 2)) << v;
}

TEST(DriveModelTest, WheelsTurnAtTheSteerRateAndStayWithinTheLimit) {
    DriveModel model;
    model.update({.steer = 1}, 0, kDt, true, true);
    EXPECT_FLOAT_EQ(model.steer_angle(), kSettings.steer_rate * kDt);
    for (int i = 0; i < 100; ++i) model.update({.steer = 1}, 0, kDt, true, true);
    EXPECT_FLOAT_EQ(model.steer_angle(), kSettings.max_steer_angle);
    // Speeding up pulls the wheels in to the lower limit at once.
    const DriveCommand fast = model.update({.steer = 1}, 60, kDt, true, true);
    EXPECT_FLOAT_EQ(fast.steer_degrees, model.steer_limit(60));
    for (int i = 0; i < 100; ++i) model.update({.steer = -1}, 60, kDt, true, true);
    EXPECT_FLOAT_EQ(model.steer_angle(), -model.steer_limit(60));
}

TEST(DriveModelTest, DisabledVehicleIgnoresItsDriverAndHoldsItself) {
    DriveModel model;
    for (int i = 0; i < 10; ++i) model.update({.steer = 1}, 0, kDt, true, true);
    const float turned = model.steer_angle();
    const DriveCommand out = model.update({.throttle = 1, .steer = 1}, 0, kDt, true, false);
    EXPECT_EQ(out.engine_force, 0);
    EXPECT_FLOAT_EQ(out.brake_force, kSettings.brake_force);
    EXPECT_FLOAT_EQ(out.handbrake_force, kSettings.handbrake_force);
    EXPECT_LT(out.steer_degrees, turned);  // the wheel returns to centre

    const DriveCommand off = model.update({.throttle = 1}, 0, kDt, false, true);
    EXPECT_EQ(off.engine_force, 0);
}

}  // namespace
}  // namespace platform::physics
