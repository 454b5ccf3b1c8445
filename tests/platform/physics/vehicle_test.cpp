// The bus on flat ground: settling, steering sides, gear changes, switches, wheel objects, and
// meeting a wall. Its handling figures are in handling_test.cpp.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bus_scene.hpp"
#include "physics_fixture.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace platform::physics::test {
namespace {

class VehicleTest : public PhysicsTest {
protected:
    void SetUp() override {
        load(bus_scene({}));
        settle();
    }
    void settle() { tw.step_seconds(2); }
    VehicleController& bus() { return get<VehicleController>("/Bus"); }
    void drive(DrivingInput input, double seconds) {
        bus().set_input(input);
        tw.step_seconds(seconds);
    }
    // Drives straight until the bus is at least this fast.
    void reach(float kmh) {
        bus().set_input({.throttle = 1});
        for (int i = 0; i < 3000 && bus().speed_kmh() < kmh; ++i) tw.step();
        ASSERT_GE(bus().speed_kmh(), kmh);
    }
    Vec3 heading() { return tw.at("/Bus").transform().forward(); }
};

TEST_F(VehicleTest, SettlesOnItsWheels) {
    for (std::size_t i = 0; i < bus().wheel_count(); ++i) EXPECT_TRUE(bus().wheel_grounded(i)) << i;
    EXPECT_NEAR(bus().speed_kmh(), 0.0f, 0.1f);
    // 9.81 / (4 wheels * stiffness 20) = 0.12 m of the 0.35 m suspension taken up.
    EXPECT_NEAR(position("/Bus").y, 0.5f + 0.35f - 0.123f + 0.5f, 0.02f);
    EXPECT_EQ(bus().impact_count(), 0u) << "the body touches nothing while it stands on its wheels";
}

TEST_F(VehicleTest, SidewaysSpeedIsAlongItsRightAxis) {
    reach(20);
    EXPECT_NEAR(bus().sideways_speed_kmh(), 0.0f, 0.5f) << "driving straight";
    get<RigidBody>("/Bus").set_velocity(tw.at("/Bus").transform().right() * 5.0f);
    EXPECT_NEAR(bus().sideways_speed_kmh(), 18.0f, 0.1f);
    EXPECT_NEAR(bus().speed_kmh(), 0.0f, 0.1f);
}

struct SteerCase {
    const char* name;
    float steer;
    float side;  // sign of the turn along X: +1 right, -1 left
};

class SteeringTest : public VehicleTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, PositiveSteeringTurnsRight) {
    const SteerCase& c = GetParam();
    reach(20);
    drive({.throttle = 0.3f, .steer = c.steer}, 3);
    EXPECT_GT(heading().x * c.side, 0.3f);
    EXPECT_GT(position("/Bus").x * c.side, 2.0f);
    EXPECT_GT(bus().steer_angle() * c.side, 0.0f);
    EXPECT_NEAR(heading().y, 0.0f, 0.05f);  // still upright
}

INSTANTIATE_TEST_SUITE_P(Sides, SteeringTest,
                         ::testing::Values(SteerCase{"Right", 1, 1}, SteerCase{"Left", -1, -1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VehicleTest, ReverseThrottleBrakesToAStopHoldsAMomentThenReverses) {
    reach(20);
    bus().set_input({.throttle = -1});
    for (int i = 0; i < 600 && bus().speed_kmh() > 0.5f; ++i) tw.step();
    ASSERT_LE(bus().speed_kmh(), 0.5f);
    const float stopped_at = position("/Bus").z;
    tw.step_seconds(bus().drive_settings().gear_change_delay_s * 0.6);
    EXPECT_EQ(bus().gear(), DriveModel::Gear::forward);
    EXPECT_NEAR(position("/Bus").z, stopped_at, 0.05f);

    tw.step_seconds(3);
    EXPECT_EQ(bus().gear(), DriveModel::Gear::reverse);
    EXPECT_LT(position("/Bus").z, stopped_at - 3.0f);
    // Throttle forward brakes the reversing bus, and after its own pause drives it forward.
    drive({.throttle = 1}, 4);
    EXPECT_EQ(bus().gear(), DriveModel::Gear::forward);
    EXPECT_GT(bus().speed_kmh(), 5.0f);
}

struct SwitchCase {
    const char* name;
    bool engine_on;
    bool vehicle_enabled;
};

class SwitchTest : public VehicleTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, SwitchedOffVehicleDoesNotDrive) {
    bus().set_engine_on(GetParam().engine_on);
    bus().set_vehicle_enabled(GetParam().vehicle_enabled);
    const Vec3 start = position("/Bus");
    drive({.throttle = 1, .steer = 1}, 5);
    EXPECT_LT(distance(position("/Bus"), start), 0.05f);
    EXPECT_NEAR(bus().speed_kmh(), 0.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest,
                         ::testing::Values(SwitchCase{"EngineOff", false, true},
                                           SwitchCase{"VehicleDisabled", true, false}),
                         [](const auto& info) { return info.param.name; });

// A wall along the road at x = 4, taller (0.9 m) than the bus body stands off the road, met at
// an angle at low speed: the body meets it side on while the wheels stay on the road, so the bus
// stops upright and still (no wheel climbs it, nothing holds the body up) and backs away freely.
// (A kerb lower than the body, 0.15 m, lets the bus drive over it at every one of these angles.)
class WallTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(WallTest, ABusDrivenIntoAWallAtAnAngleStopsUprightAndBacksAway) {
    const float turn = GetParam();
    load(bus_scene({.more = R"(
        { "name": "Wall", "position": [4.2, 0.45, 40], "components": [ { "type": "BoxCollider", "size": [0.4, 0.9, 200] } ] },)"}));
    // Its nose 1.5 m from the wall's face.
    const float rad = turn / 57.3f;
    tw.at("/Bus").transform().set_position_and_rotation(
        {4 - 1.5f - 6 * std::sin(rad) - 1.25f * std::cos(rad), 1.3f, 0}, Quat::euler_degrees({0, turn, 0}));
    tw.step_seconds(1);
    auto& bus = get<VehicleController>("/Bus");
    float first_knock = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {  // about 8 km/h, pushing on after the touch
        bus.set_input({.throttle = bus.speed_kmh() < 8 ? 0.6f : 0.0f});
        tw.step();
        if (bus.impact_count() == 1 && first_knock == 0) first_knock = bus.last_impact_mps();
    }
    bus.set_input({.brake = 1});
    tw.step_seconds(1);
    const Transform& t = tw.at("/Bus").transform();
    const Vec3 rest = t.position();
    float moved = 0, roll = 0;
    for (int frame = 0; frame < 60; ++frame) {
        tw.step();
        moved = std::max(moved, distance(t.position(), rest));
        roll = std::max(roll, std::abs(std::asin(t.right().y)) * 57.3f);
    }
    EXPECT_LT(roll, 2.0f) << "tilted against the wall";
    EXPECT_LT(moved, 0.02f) << "jittering at rest";
    EXPECT_LT(rest.x, 4 - 1.25f + 0.1f) << "through the wall";
    for (std::size_t i = 0; i < bus.wheel_count(); ++i) EXPECT_TRUE(bus.wheel_grounded(i)) << i;
    // The knock is counted, with the speed at which the bus met the wall: the part of its
    // 8 km/h (2.2 m/s) across the wall.
    EXPECT_GE(bus.impact_count(), 1u);
    EXPECT_NEAR(first_knock, 2.22f * std::sin(rad), 0.15f);
    bus.set_input({.throttle = -1});
    tw.step_seconds(3);
    EXPECT_GT(distance(t.position(), rest), 2.0f) << "could not back away";
}

INSTANTIATE_TEST_SUITE_P(Angles, WallTest, ::testing::Values(10.0f, 25.0f, 45.0f), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param)) + "Degrees";
});

TEST_F(PhysicsTest, SixWheeledBusPlacesItsWheelObjects) {
    std::string wheels = "[";
    std::string children = "[";
    const float zs[] = {3.4f, -2.2f, -3.6f};
    for (int axle = 0; axle < 3; ++axle) {
        for (int side = 0; side < 2; ++side) {
            const int n = axle * 2 + side;
            wheels += fmt::format(
                R"({}{{ "position": [{}, -0.5, {}], "steer": {}, "drive": {}, "object": "/Bus/W{}" }})",
                n ? ", " : "", side ? 1.05f : -1.05f, zs[axle], axle == 0, axle > 0, n);
            children += fmt::format(R"({}{{ "name": "W{}" }})", n ? ", " : "", n);
        }
    }
    load(
        bus_scene({.vehicle_fields = fmt::format(R"(, "wheels": {}])", wheels), .children = children + "]"}));
    auto& bus = get<VehicleController>("/Bus");
    ASSERT_EQ(bus.wheel_count(), 6u);
    bus.set_input({.throttle = 1});
    tw.step_seconds(4);
    EXPECT_GT(bus.speed_kmh(), 15.0f);
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(bus.wheel_grounded(static_cast<std::size_t>(n)));
        const Transform& wheel = tw.at(fmt::format("/Bus/W{}", n)).transform();
        EXPECT_NEAR(wheel.position().y, 0.5f, 0.03f);  // the wheel's centre, a radius above the road
        EXPECT_NEAR(wheel.position().z, position("/Bus").z + zs[n / 2], 0.05f);
        EXPECT_GT(std::abs(wheel.local_rotation().x), 0.01f);  // it has rolled about its axle
    }
}

}  // namespace
}  // namespace platform::physics::test
