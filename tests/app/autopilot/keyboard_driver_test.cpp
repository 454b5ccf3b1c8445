// The autopilot at a keyboard: it acts on what it saw a reaction time ago, changes the keys it
// holds at most ten times a second, and still drives a route with a turn to its end.
#include "app/autopilot/keyboard_driver.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/bus_on_flat_ground.hpp"

namespace app::autopilot {
namespace {

using platform::Vec3;

constexpr float kKmh = 20;

// A bus seen going straight up +z at kKmh; from `obstacle_at` on, a car stands 5 m ahead.
Observation seen_at(double time, float dt, double obstacle_at) {
    Observation seen;
    seen.position = {0, 0, static_cast<float>(time) * kKmh / 3.6f};
    seen.forward = {0, 0, 1};
    seen.speed_kmh = kKmh;
    seen.dt = dt;
    if (time >= obstacle_at) seen.obstacle_ahead_m = 5;
    return seen;
}

TEST(KeyboardDriver, ActsOnWhatItSawAReactionTimeAgo) {
    constexpr double kObstacleAt = 1.0;
    for (const double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        const float dt = static_cast<float>(1 / fps);
        RouteDriver planner({{0, 0, 0}, {0, 0, 500}});
        KeyboardDriver driver;
        double braked_at = -1;
        for (int frame = 0; frame <= static_cast<int>(2 * fps); ++frame) {
            const double now = frame / fps;
            driver.drive(now, seen_at(now, dt, kObstacleAt), planner);
            if (now < KeyboardDriver::kReactionTime) {
                EXPECT_TRUE(std::isnan(driver.acted_on())) << "nothing is that old yet";
                EXPECT_EQ(driver.keys(), platform::physics::HeldKeys{}) << "so the hands stay still";
                continue;
            }
            // The newest frame at least a reaction time old.
            const double age = now - driver.acted_on();
            EXPECT_GE(age, KeyboardDriver::kReactionTime - 1e-9) << "at " << now;
            EXPECT_LT(age, KeyboardDriver::kReactionTime + 1 / fps - 1e-9) << "at " << now;
            if (driver.keys().brake && braked_at < 0) braked_at = now;
        }
        // The car is braked for once it has been seen, within one key interval (and a frame).
        EXPECT_GE(braked_at, kObstacleAt + KeyboardDriver::kReactionTime - 1e-9);
        EXPECT_LE(braked_at, kObstacleAt + KeyboardDriver::kReactionTime + KeyboardDriver::kKeyInterval + dt);
    }
}

TEST(KeyboardDriver, DrivesARouteWithATurnChangingKeysAtMostTenTimesASecond) {
    for (const double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        test::BusOnFlatGround ground;
        const std::vector<Vec3> route{{0, 0, 0}, {0, 0, 60}, {30, 0, 90}, {60, 0, 90}};
        RouteDriver planner(route);
        KeyboardDriver driver;
        auto& bus = ground.bus();
        const float dt = static_cast<float>(1 / fps);
        platform::physics::HeldKeys held;
        double last_change = -1;
        int changes = 0;
        for (int frame = 0;
             frame < static_cast<int>(60 * fps) && !(planner.arrived() && std::abs(bus.speed_kmh()) < 0.5f);
             ++frame) {
            const double now = frame / fps;
            const auto& t = ground.bus_transform();
            Observation seen{t.position(), t.forward(), bus.speed_kmh()};
            seen.steer_limit_deg = bus.steer_limit();
            seen.dt = dt;
            bus.set_input(driver.drive(now, seen, planner));
            if (driver.keys() != held) {
                if (last_change >= 0) {
                    EXPECT_GE(now - last_change, KeyboardDriver::kKeyInterval - 1e-6) << "at " << now;
                }
                held = driver.keys();
                last_change = now;
                ++changes;
            }
            ground.tw.step(1, dt);
        }
        EXPECT_TRUE(planner.arrived());
        EXPECT_GT(changes, 10) << "it drove by pressing and letting go of keys";
        const Vec3 end = ground.bus_transform().position();
        EXPECT_LT(platform::distance(Vec3{end.x, 0, end.z}, route.back()), 4.0f);
    }
}

}  // namespace
}  // namespace app::autopilot
