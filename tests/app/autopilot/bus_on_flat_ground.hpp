/*
 * Loads a small scene with a ground box and a bus, and runs physics until the bus has come to
 * rest, so a test can start driving at once. Tests use it as a base class or as a local object,
 * feed input to the bus and step the world themselves.
 */
#pragma once
// A bus on wide flat ground, settled on its suspension: where the autopilot's drivers are tried
// on real vehicle physics.
#include <gtest/gtest.h>

#include "game_statics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace app::autopilot::test {

class BusOnFlatGround {
public:
    BusOnFlatGround() {
        game::reset_statics();
        // The component types must be registered before the load, since the scene names them.
        platform::physics::register_types(tw.registry());
        tw.runtime().add_system(physics);
        // A constructor cannot use the ASSERT macros, which return on failure.
        EXPECT_TRUE(tw.load(kScene));
        tw.step_seconds(1.5);  // settle on the suspension
    }

    platform::physics::VehicleController& bus() {
        return *tw.at("/Bus").get_component<platform::physics::VehicleController>();
    }
    const platform::Transform& bus_transform() { return tw.at("/Bus").transform(); }

    platform::test::TestWorld tw;
    // Declared after tw because it is built from tw's world, and members are initialised in
    // declaration order.
    platform::physics::PhysicsWorld physics{tw.world()};

private:
    // The ground box is 1 high and centred at -0.5, which puts its surface at height 0.
    static constexpr const char* kScene = R"({ "format": 1, "objects": [
  { "name": "Ground", "position": [0, -0.5, 100], "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
  { "name": "Bus", "tag": "bus", "position": [0, 1.3, 0], "components": [
      { "type": "RigidBody", "mass": 12000 },
      { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [2.5, 3, 12] },
      { "type": "VehicleController" } ] } ] })";
};

}  // namespace app::autopilot::test
