// The speedometer and the gear marks follow the driven bus: its speed in whole km/h as it
// drives off and stops, and D or R as it reverses from a standstill and drives forward again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/physics_world.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/ui/text.hpp"
#include "world/gearmanager.hpp"
#include "world/speedometer.hpp"
#include "world_fixture.hpp"

namespace world::test {
namespace {

using platform::physics::DrivingInput;
using platform::physics::VehicleController;

class SpeedometerTest : public WorldFixture {
protected:
    SpeedometerTest() {
        platform::physics::register_types(tw.registry());
        tw.runtime().add_system(physics);
        // A 12 t bus tagged "bus" on a long flat road, the speedometer and the gear marks.
        load(
            R"({ "name": "Road", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [400, 1, 3000] } ] },
            { "name": "Bus", "tag": "bus", "position": [0, 1.3, 0], "components": [ { "type": "RigidBody", "mass": 12000 },
                { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [2.5, 3, 12] }, { "type": "VehicleController" } ] },
            { "name": "Speed", "components": [ { "type": "Text", "text": "" }, { "type": "Speedometer", "speed": "/Speed#Text" } ] },
            { "name": "Gear", "components": [ { "type": "Gearmanager", "R": "/R", "D": "/D", "Brake": "/Brake", "Race": "/Race" } ] },
            { "name": "D" }, { "name": "R", "active": false }, { "name": "Race" }, { "name": "Brake", "active": false })");
        tw.step_seconds(1.5);  // settles on its wheels
    }
    VehicleController& bus() { return tw.component<VehicleController>("/Bus"); }
    const std::string& shown() { return tw.component<platform::ui::Text>("/Speed").text; }
    void drive(DrivingInput input, double seconds) {
        bus().set_input(input);
        tw.step_seconds(seconds);
    }
    // The speedometer shows the bus's whole km/h (forwards or backwards).
    void expect_speed_shown() {
        EXPECT_EQ(shown(), std::to_string(std::lround(std::abs(bus().speed_kmh()))));
    }

    platform::physics::PhysicsWorld physics{tw.world()};
};

TEST_F(SpeedometerTest, ShowsTheSpeedAsTheBusDrivesOffAndStops) {
    EXPECT_EQ(shown(), "0");
    int last = 0;
    for (int second = 1; second <= 6; ++second) {
        drive({.throttle = 1}, 1);
        expect_speed_shown();
        const int now = std::stoi(shown());
        EXPECT_GT(now, last) << "faster after " << second << " s";
        last = now;
    }
    EXPECT_GT(last, 20);
    drive({.brake = 1}, 5);
    EXPECT_EQ(shown(), "0");
}

TEST_F(SpeedometerTest, GearMarksFollowTheBusIntoReverseAndBack) {
    EXPECT_TRUE(active("/D"));
    drive({.throttle = -1}, 3);  // from a standstill, throttle back reverses
    ASSERT_EQ(bus().gear(), platform::physics::DriveModel::Gear::reverse);
    EXPECT_TRUE(active("/R"));
    EXPECT_FALSE(active("/D"));
    expect_speed_shown();
    EXPECT_GT(std::stoi(shown()), 3) << "backwards speed reads as a speed";
    EXPECT_FALSE(active("/Brake")) << "the pedals stay as the gear buttons left them";
    drive({.throttle = 1}, 4);  // brakes the reversing bus, then drives forward
    ASSERT_EQ(bus().gear(), platform::physics::DriveModel::Gear::forward);
    EXPECT_TRUE(active("/D"));
    EXPECT_FALSE(active("/R"));
    // The gear buttons still set the marks at once.
    tw.component<Gearmanager>("/Gear").backgear();
    EXPECT_TRUE(active("/R") && active("/Brake"));
    tw.step();
    EXPECT_TRUE(active("/R")) << "a button's mark stays until the bus's gear changes";
}

}  // namespace
}  // namespace world::test

namespace world::test {
namespace {

// The needle sweeps 240 degrees clockwise from standstill to top speed, backwards as forwards.
TEST(SpeedometerNeedle, TurnsWithTheSpeedUpToTheEndOfTheDial) {
    struct Case {
        float kmh, degrees;
    };
    const Case cases[] = {{0, 120}, {30, 0}, {60, -120}, {90, -120}, {-15, 60}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Speedometer::needle_degrees(c.kmh, 60), c.degrees) << c.kmh;
}

}  // namespace
}  // namespace world::test
