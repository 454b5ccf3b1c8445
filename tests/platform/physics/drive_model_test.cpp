// DriveModel on its own: gear choice, brakes, drive curve and the speed-sensitive steering limit.
#include <gtest/gtest.h>

#include "platform/physics/drive_model.hpp"

namespace platform::physics {
namespace {

using Gear = DriveModel::Gear;
// Seconds of simulated time that one update stands for, so 50 updates make a second.
constexpr float kDt = 0.02f;
// Default settings, the same ones a fresh DriveModel is expected to start with. Expected values
// are taken from here instead of written as numbers, so retuning a default does not by itself
// break a comparison.
const DriveSettings kSettings;

// Lets the model see the vehicle stand long enough for a gear change.
void stand(DriveModel& model) {
    // With <= the updates add up to more than the delay: a delay of 0.05 s would run at t = 0,
    // 0.02 and 0.04, which is 0.06 s. The empty input asks for no gear, so the model stays in the
    // one it had.
    for (float t = 0; t <= kSettings.gear_change_delay_s; t += kDt) model.update({}, 0, kDt, true, true);
}

// One driver input given to a model that has stood long enough to change gear, and the expected
// answer of the very next update. Speed is signed: negative means rolling backwards.
struct GearCase {
    const char* name;
    Gear start;
    DrivingInput input;
    float speed_kmh;
    Gear gear;
    int drive_sign;  // -1 backwards, 0 none, +1 forwards
    float brake;     // m/s^2
};

class DriveGearTest : public ::testing::TestWithParam<GearCase> {};

// Brings the model into the starting gear, then checks a single update, so each result is the
// immediate response and not one that settles over time.
TEST_P(DriveGearTest, ThrottleBrakeAndGearFollowTheDriver) {
    const GearCase& c = GetParam();
    DriveModel model;
    stand(model);
    // The gear is reached by driving the model, not set directly: having stood for the delay, it
    // takes reverse on one update with negative throttle.
    if (c.start == Gear::reverse) model.update({.throttle = -1}, 0, kDt, true, true);
    ASSERT_EQ(model.gear(), c.start);

    const DriveCommand out = model.update(c.input, c.speed_kmh, kDt, true, true);
    EXPECT_EQ(model.gear(), c.gear);
    // Gives the sign of the drive as -1, 0 or 1; a drive of -0.3 yields 0 - 1 = -1.
    EXPECT_EQ((out.drive > 0) - (out.drive < 0), c.drive_sign);
    EXPECT_FLOAT_EQ(out.brake, c.brake);
    EXPECT_FLOAT_EQ(out.handbrake, c.input.handbrake ? kSettings.handbrake_deceleration : 0.0f);
}

// Throttle against the current gear brakes in proportion while rolling, so 0.5 at -10 km/h asks
// for half the braking, but at 0.5 km/h the vehicle counts as standing and changes gear. Leaving
// reverse works one update after entering it, so a gear change does not start the wait anew. The
// handbrake is reported apart from the brake, which here still holds the engine braking of a
// released throttle. A brake of -2 counts as 0.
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
                 kSettings.brake_deceleration},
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
                 kSettings.brake_deceleration * 0.5f},
        GearCase{
            "ThrottleAtStandstillLeavesReverse", Gear::reverse, {.throttle = 1}, -0.5f, Gear::forward, 1, 0},
        GearCase{"BrakeCutsTheEngine",
                 Gear::forward,
                 {.throttle = 1, .brake = 0.5f},
                 20,
                 Gear::forward,
                 0,
                 kSettings.brake_deceleration * 0.5f},
        GearCase{"EngineBrakesAboveTopSpeed",
                 Gear::forward,
                 {.throttle = 1},
                 kSettings.top_speed_kmh + 10,
                 Gear::forward,
                 0,
                 kSettings.engine_braking},
        GearCase{"ReleasedThrottleBrakesWithTheEngine",
                 Gear::forward,
                 {},
                 30,
                 Gear::forward,
                 0,
                 kSettings.engine_braking},
        GearCase{"HandbrakeHolds",
                 Gear::forward,
                 {.handbrake = true},
                 0,
                 Gear::forward,
                 0,
                 kSettings.engine_braking},
        GearCase{
            "OutOfRangeInputIsClamped", Gear::forward, {.throttle = 5, .brake = -2}, 0, Gear::forward, 1, 0}),
    [](const auto& info) { return info.param.name; });

// The delay counts only time spent standing, so reverse throttle held through a stop first keeps
// the vehicle braked and only then backs it up.
TEST(DriveModelTest, BrakingToAStopWithReverseThrottleHoldsBeforeReversing) {
    DriveModel model;
    model.update({.throttle = -1}, 20, kDt, true, true);
    float stood = 0;
    // Stops while the time stood, including the coming update, is still short of the delay, so
    // forward gear is required on every pass. With a delay of 0.05 s that is two passes.
    for (; stood + kDt < kSettings.gear_change_delay_s; stood += kDt) {
        const DriveCommand held = model.update({.throttle = -1}, 0, kDt, true, true);
        ASSERT_EQ(model.gear(), Gear::forward) << stood;
        EXPECT_FLOAT_EQ(held.brake, kSettings.brake_deceleration);
        EXPECT_EQ(held.drive, 0);
    }
    // This update brings the time stood up to the delay or just past it. The gear is checked one
    // update later, so rounding in the summed time cannot decide the outcome.
    model.update({.throttle = -1}, 0, kDt, true, true);
    const DriveCommand backing = model.update({.throttle = -1}, 0, kDt, true, true);
    EXPECT_EQ(model.gear(), Gear::reverse);
    EXPECT_LT(backing.drive, 0);
}

// Acceleration must shrink strictly with every 5 km/h, not merely stay level, and be gone at the
// top speed of the gear in use.
TEST(DriveModelTest, DriveFallsToNothingAtEachGearsTopSpeed) {
    DriveModel model;
    EXPECT_FLOAT_EQ(model.available_acceleration(0), kSettings.acceleration);
    float last = model.available_acceleration(0);
    for (float v = 5; v <= kSettings.top_speed_kmh; v += 5) {
        const float a = model.available_acceleration(v);
        EXPECT_LT(a, last) << v;
        last = a;
    }
    EXPECT_FLOAT_EQ(model.available_acceleration(kSettings.top_speed_kmh), 0);

    // available_acceleration takes no gear and answers for the model's current one, so the model
    // has to be put into reverse first. From then on speeds are negative.
    stand(model);
    model.update({.throttle = -1}, 0, kDt, true, true);
    ASSERT_EQ(model.gear(), Gear::reverse);
    EXPECT_FLOAT_EQ(model.available_acceleration(0), kSettings.reverse_acceleration);
    EXPECT_GT(model.available_acceleration(-kSettings.reverse_speed_kmh / 2), 0);
    EXPECT_FLOAT_EQ(model.available_acceleration(-kSettings.reverse_speed_kmh), 0);
}

TEST(DriveModelTest, SteeringLimitIsFullLockAtWalkingPaceAndShrinksWithSpeed) {
    DriveModel model;
    EXPECT_FLOAT_EQ(model.steer_limit(0), kSettings.max_steer_angle);
    EXPECT_FLOAT_EQ(model.steer_limit(kSettings.full_lock_speed_kmh), kSettings.max_steer_angle);
    // The limit depends on the size of the speed, not on its direction.
    EXPECT_FLOAT_EQ(model.steer_limit(-kSettings.full_lock_speed_kmh), kSettings.max_steer_angle);
    EXPECT_FLOAT_EQ(model.steer_limit(kSettings.high_speed_kmh), kSettings.high_speed_steer_angle);
    EXPECT_FLOAT_EQ(model.steer_limit(kSettings.high_speed_kmh + 30), kSettings.high_speed_steer_angle);
    EXPECT_LT(model.steer_limit(50), kSettings.max_steer_angle / 3);
    // The last v + 2 may pass high_speed_kmh, where the limit is flat; the comparison still holds
    // because v itself is below that speed.
    for (float v = kSettings.full_lock_speed_kmh; v < kSettings.high_speed_kmh; v += 2)
        EXPECT_GT(model.steer_limit(v), model.steer_limit(v + 2)) << v;
    // The limit is a matter of speed, not of how fast the vehicle may go.
    DriveModel slow;
    // Changes this model's own settings only. 20 km/h is close to the new top speed but far from
    // the default curve's end, so a limit scaled by top speed would show up as a difference.
    slow.settings.top_speed_kmh = 28;
    EXPECT_FLOAT_EQ(slow.steer_limit(20), model.steer_limit(20));
}

TEST(DriveModelTest, WheelsTurnAtTheSteerRateAndStayWithinTheLimit) {
    DriveModel model;
    // From centre, a single update may turn the wheels by no more than rate times step, even at
    // full steer.
    model.update({.steer = 1}, 0, kDt, true, true);
    EXPECT_FLOAT_EQ(model.steer_angle(), kSettings.steer_rate * kDt);
    // Two more seconds of full steer: long enough to reach the lock, and the check then shows that
    // the angle stops there.
    for (int i = 0; i < 100; ++i) model.update({.steer = 1}, 0, kDt, true, true);
    EXPECT_FLOAT_EQ(model.steer_angle(), kSettings.max_steer_angle);
    // Speeding up pulls the wheels in to the lower limit at once.
    const DriveCommand fast = model.update({.steer = 1}, 60, kDt, true, true);
    EXPECT_FLOAT_EQ(fast.steer_degrees, model.steer_limit(60));
    // Swings from the positive limit through centre to the negative one, which must be its exact
    // mirror.
    for (int i = 0; i < 100; ++i) model.update({.steer = -1}, 60, kDt, true, true);
    EXPECT_FLOAT_EQ(model.steer_angle(), -model.steer_limit(60));
}

// The last flag of update switches the driver off: throttle and steer are ignored while full brake
// and handbrake are applied.
TEST(DriveModelTest, DisabledVehicleIgnoresItsDriverAndHoldsItself) {
    DriveModel model;
    // Turns the wheels off centre first, otherwise their return could not be seen.
    for (int i = 0; i < 10; ++i) model.update({.steer = 1}, 0, kDt, true, true);
    const float turned = model.steer_angle();
    const DriveCommand out = model.update({.throttle = 1, .steer = 1}, 0, kDt, true, false);
    EXPECT_EQ(out.drive, 0);
    EXPECT_FLOAT_EQ(out.brake, kSettings.brake_deceleration);
    EXPECT_FLOAT_EQ(out.handbrake, kSettings.handbrake_deceleration);
    EXPECT_LT(out.steer_degrees, turned);  // the wheel returns to centre

    // Now the driver is back but the other flag is false; that alone is enough to leave full
    // throttle without drive.
    const DriveCommand off = model.update({.throttle = 1}, 0, kDt, false, true);
    EXPECT_EQ(off.drive, 0);
}

}  // namespace
}  // namespace platform::physics
