// How the bus handles, in the figures a driver feels: pull-away, top speed, engine braking, the
// brakes, reverse and steering, for light and heavy buses at both top speeds the levels use
// (parking modes and passenger routes). The bands are generous: they hold the feel, not the
// last decimal of the tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bus_scene.hpp"
#include "physics_fixture.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace platform::physics::test {
namespace {

constexpr float kKmh = 3.6f;  // km/h per m/s

struct BusCase {
    const char* name;
    int mass_kg;
    float top_speed_kmh;
};

class HandlingTest : public PhysicsTest, public ::testing::WithParamInterface<BusCase> {
protected:
    void SetUp() override {
        const BusCase& c = GetParam();
        load(bus_scene({.mass_kg = c.mass_kg,
                        .vehicle_fields = fmt::format(R"(, "top_speed_kmh": {})", c.top_speed_kmh)}));
        tw.step_seconds(2);  // settle on the wheels
    }
    VehicleController& bus() { return get<VehicleController>("/Bus"); }
    float top() const { return GetParam().top_speed_kmh; }
    float z() { return position("/Bus").z; }
    Vec3 heading() { return tw.at("/Bus").transform().forward(); }
    void drive(DrivingInput input, double seconds) {
        bus().set_input(input);
        tw.step_seconds(seconds);
    }
    // Seconds of this input until the speed passes `kmh` going down (at most `limit_s`).
    double until_slower_than(DrivingInput input, float kmh, double limit_s) {
        bus().set_input(input);
        double t = 0;
        for (; t < limit_s && bus().speed_kmh() > kmh; t += platform::test::TestWorld::kFrame) tw.step();
        return t;
    }
    void reach_top_speed() {
        drive({.throttle = 1}, 15);
        ASSERT_GT(bus().speed_kmh(), top() - 1);
    }
};

TEST_P(HandlingTest, PullsAwayFirmlyAndStraight) {
    drive({.throttle = 1}, 2);
    // From rest, 2 s of full throttle: a useful speed, a good part of the bus's length.
    EXPECT_GT(bus().speed_kmh(), 18.0f);
    EXPECT_LT(bus().speed_kmh(), 28.0f);
    EXPECT_GT(z(), 5.5f);
    EXPECT_LT(z(), 9.0f);
    EXPECT_NEAR(position("/Bus").x, 0.0f, 0.1f);
}

TEST_P(HandlingTest, SettlesAtItsTopSpeed) {
    bus().set_input({.throttle = 1});
    double t = 0;
    for (; t < 20 && bus().speed_kmh() < 0.95f * top(); t += platform::test::TestWorld::kFrame) tw.step();
    // 95 % of top speed within 3 s on a parking bus, within 6 s on a passenger route.
    EXPECT_LT(t, top() * 0.125);
    drive({.throttle = 1}, 15);
    EXPECT_GT(bus().speed_kmh(), top() - 1.0f);
    EXPECT_LE(bus().speed_kmh(), top() + 0.2f);
}

TEST_P(HandlingTest, ReleasedThrottleBrakesWithTheEngineToAStop) {
    reach_top_speed();
    const float from = bus().speed_kmh();
    drive({}, 1);
    const float deceleration = (from - bus().speed_kmh()) / kKmh;
    EXPECT_GT(deceleration, 1.5f);
    EXPECT_LT(deceleration, 2.5f);
    // No long coast: at rest within the time 1.5 m/s^2 would take, and it stays there.
    EXPECT_LT(until_slower_than({}, 0.1f, 30), from / kKmh / 1.5f);
    const float stopped_at = z();
    drive({}, 2);
    EXPECT_NEAR(z(), stopped_at, 0.02f);
}

TEST_P(HandlingTest, BoostedPastTopSpeedSlowsBackToIt) {
    reach_top_speed();
    auto& body = get<RigidBody>("/Bus");
    body.set_velocity(heading() * ((top() + 20) / kKmh));  // a nitro burst
    const float from = bus().speed_kmh();
    drive({.throttle = 1}, 1);
    const float deceleration = (from - bus().speed_kmh()) / kKmh;
    EXPECT_GT(deceleration, 1.5f);
    EXPECT_LT(deceleration, 2.5f);
    drive({.throttle = 1}, 10);
    EXPECT_GT(bus().speed_kmh(), top() - 1.0f);
    EXPECT_LE(bus().speed_kmh(), top() + 0.2f);
}

TEST_P(HandlingTest, FullBrakeStopsHardAndHolds) {
    reach_top_speed();
    const float v = bus().speed_kmh() / kKmh;
    const float from = z();
    EXPECT_LT(until_slower_than({.brake = 1}, 0.1f, 10), v / 5.5f);
    // Stopping distance v^2 / 2a, for an average deceleration of 5.5 to 7.5 m/s^2.
    EXPECT_GT(z() - from, v * v / (2 * 7.5f));
    EXPECT_LT(z() - from, v * v / (2 * 5.5f));
    // Held at a standstill, even with the throttle pressed as well.
    const float stopped_at = z();
    drive({.throttle = 1, .brake = 1}, 3);
    EXPECT_NEAR(z(), stopped_at, 0.02f);
    EXPECT_NEAR(bus().speed_kmh(), 0.0f, 0.1f);
}

TEST_P(HandlingTest, ReversesAtWalkingPace) {
    drive({.throttle = -1}, 8);
    EXPECT_EQ(bus().gear(), DriveModel::Gear::reverse);
    EXPECT_LT(bus().speed_kmh(), -9.0f);
    EXPECT_GE(bus().speed_kmh(), -10.5f);
    EXPECT_LT(z(), -10.0f);
}

TEST_P(HandlingTest, FullLockAtTopSpeedTurnsWithoutLosingTheBus) {
    reach_top_speed();
    drive({.throttle = 1, .steer = 1}, 1.5);
    EXPECT_LE(bus().steer_angle(), bus().steer_limit() + 0.5f);
    EXPECT_LT(bus().steer_angle(), bus().drive_settings().max_steer_angle / 2);
    const Vec3 before = heading();
    const float speed = bus().speed_kmh() / kKmh;
    drive({.throttle = 1, .steer = 1}, 1);
    const float yaw_rate = std::acos(std::clamp(dot(before, heading()), -1.0f, 1.0f));  // radians in 1 s
    // Sideways pull v * yaw rate: a real turn, yet well inside the tyres' grip, and upright.
    EXPECT_GT(speed * yaw_rate, 2.0f);
    EXPECT_LT(speed * yaw_rate, 4.5f);
    EXPECT_GT(heading().x, 0.0f);
    EXPECT_GT(tw.at("/Bus").transform().up().y, 0.99f);
}

// The two top speeds the levels write (parking modes, passenger routes), on the lightest bus,
// the city bus and the heaviest one: the handling is the same whatever the bus weighs.
INSTANTIATE_TEST_SUITE_P(Buses, HandlingTest,
                         ::testing::Values(BusCase{"ParkingCityBus", 12000, 28},
                                           BusCase{"ParkingArticulatedBus", 15000, 28},
                                           BusCase{"PassengerCityBus", 12000, 50},
                                           BusCase{"PassengerMiniBus", 8500, 50}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, FullLockAtWalkingPaceTurnsTheBusInATightCircle) {
    load(bus_scene({}));
    auto& bus = get<VehicleController>("/Bus");
    tw.step_seconds(2);
    bus.set_input({.throttle = 1});
    for (int i = 0; i < 600 && bus.speed_kmh() < 8; ++i) tw.step();
    // A quarter turn at full lock and about 8 km/h: on a circle of under 10 m radius.
    const Vec3 start = position("/Bus");
    double t = 0;
    for (; t < 20 && tw.at("/Bus").transform().forward().x < 0.99f; t += platform::test::TestWorld::kFrame) {
        bus.set_input({.throttle = bus.speed_kmh() < 8 ? 1.0f : 0.0f, .steer = 1});
        tw.step();
    }
    ASSERT_LT(t, 20);
    EXPECT_LT(position("/Bus").z - start.z, 10.0f);
    EXPECT_GT(position("/Bus").x - start.x, 2.0f);
}

}  // namespace
}  // namespace platform::physics::test
