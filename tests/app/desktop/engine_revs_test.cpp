// The engine sound's revs: the gearbox picks gears by road speed, revs stay within idle and red
// line, follow the throttle up quickly and fall when it is let go, and a gear change dips the
// loudness.
#include "app/desktop/engine_revs.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::desktop::EngineRevs;

constexpr float kRevsFrame = 1.0f / 60;

// Holds a speed and throttle for `seconds`.
void hold(EngineRevs& revs, float kmh, float throttle, float seconds, bool reverse = false) {
    for (int i = 0; i < static_cast<int>(seconds / kRevsFrame); ++i)
        revs.update(kmh, throttle, reverse, kRevsFrame);
}

// Accelerating at about what a bus does under full throttle (3 km/h per second), checking the
// revs every frame.
struct Pull {
    float kmh;
    int gear;
};
constexpr Pull kPulls[] = {{0, 1}, {10, 1}, {20, 2}, {35, 3}, {50, 4}, {75, 5}, {95, 5}};

TEST(EngineRevs, GearsChangeUpWithSpeedAndRevsStayWithinIdleAndRedLine) {
    EngineRevs revs;
    float kmh = 0;
    int last_gear = 1;
    for (const Pull& pull : kPulls) {
        for (int i = 0; i < 20000 && kmh < pull.kmh; ++i) {
            kmh += 3 * kRevsFrame;
            revs.update(kmh, 1, false, kRevsFrame);
            ASSERT_GE(revs.rpm(), EngineRevs::kIdleRpm) << kmh;
            ASSERT_LE(revs.rpm(), EngineRevs::kRedLineRpm) << kmh;
            ASSERT_GE(revs.gear(), last_gear) << "changed down while pulling away at " << kmh;
            last_gear = revs.gear();
        }
        hold(revs, pull.kmh, 1, 1);
        EXPECT_EQ(revs.gear(), pull.gear) << pull.kmh << " km/h";
        EXPECT_GE(revs.rpm(), EngineRevs::kIdleRpm);
        EXPECT_LE(revs.rpm(), EngineRevs::kRedLineRpm);
    }
    // Far past the top gear's range the revs stop at the red line.
    hold(revs, 150, 1, 2);
    EXPECT_FLOAT_EQ(revs.rpm(), EngineRevs::kRedLineRpm);
    // Slowing down to a stop changes down to first, and the revs settle at idle.
    for (float v = 150; v > 0; v -= 4 * kRevsFrame) revs.update(v, 0, false, kRevsFrame);
    hold(revs, 0, 0, 2);
    EXPECT_EQ(revs.gear(), 1);
    EXPECT_FLOAT_EQ(revs.rpm(), EngineRevs::kIdleRpm);
}

// Revs a moment and a while after the throttle changes, at a steady road speed.
struct Throttle {
    std::string name;
    float kmh;
    bool reverse;
    int gear;
    float pressed_rpm;   // after a second of full throttle
    float released_rpm;  // a second after letting go
};

class ThrottleTest : public ::testing::TestWithParam<Throttle> {};

TEST_P(ThrottleTest, ThrottleRaisesRevsQuicklyAndReleaseLetsThemFall) {
    const Throttle& c = GetParam();
    EngineRevs revs;
    hold(revs, c.kmh, 0, 2, c.reverse);
    const float before = revs.rpm();
    revs.update(c.kmh, 1, c.reverse, kRevsFrame);
    EXPECT_GE(revs.rpm(), before);
    hold(revs, c.kmh, 1, 1, c.reverse);
    EXPECT_EQ(revs.gear(), c.gear);
    EXPECT_NEAR(revs.rpm(), c.pressed_rpm, 1);
    EXPECT_NEAR(revs.load(), 1, 1e-4);
    const float pressed = revs.rpm();
    hold(revs, c.kmh, 0, 0.1f, c.reverse);
    EXPECT_LE(revs.rpm(), pressed);
    hold(revs, c.kmh, 0, 0.9f, c.reverse);
    EXPECT_NEAR(revs.rpm(), c.released_rpm, 1);
    EXPECT_NEAR(revs.load(), 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrottleTest,
                         ::testing::Values(
                             // At a standstill the torque converter lets the engine run up to its stall revs.
                             Throttle{"Standing", 0, false, 1, EngineRevs::kStallRpm, EngineRevs::kIdleRpm},
                             // Rolling, the revs are the gear's: throttle or not, the wheels turn the engine.
                             Throttle{"Second", 25, false, 2, 25 * EngineRevs::kForwardRpmPerKmh[1],
                                      25 * EngineRevs::kForwardRpmPerKmh[1]},
                             // Slowly, full throttle slips the converter above the gear's revs.
                             Throttle{"Reverse", 8, true, -1, EngineRevs::kStallRpm,
                                      8 * EngineRevs::kReverseRpmPerKmh},
                             Throttle{"CreepingInFirst", 7, false, 1, EngineRevs::kStallRpm,
                                      7 * EngineRevs::kForwardRpmPerKmh[0]}),
                         [](const auto& info) { return info.param.name; });

TEST(EngineRevs, AGearChangeDipsTheLoudnessForAMoment) {
    EngineRevs revs;
    hold(revs, 10, 1, 1);
    const float steady = revs.volume();
    EXPECT_NEAR(steady, EngineRevs::kFullLoadVolume, 1e-4);
    float quietest = steady;
    int frames = 0;
    for (float v = 10; revs.gear() == 1 && frames < 600; v += 3 * kRevsFrame, ++frames)
        revs.update(v, 1, false, kRevsFrame);
    ASSERT_EQ(revs.gear(), 2);
    for (int i = 0; i < 30; ++i) {
        revs.update(17, 1, false, kRevsFrame);
        quietest = std::min(quietest, revs.volume());
    }
    EXPECT_NEAR(quietest, steady * EngineRevs::kShiftDipVolume, 0.05f);
    EXPECT_NEAR(revs.volume(), steady, 1e-4) << "back to full loudness after the dip";
}

}  // namespace
