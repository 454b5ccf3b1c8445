// The vehicle followed by its tag: the active tagged vehicle is found, an untagged or hidden one
// never is; the one held is kept while it stays active (another tagged vehicle shown beside it
// does not take over) and is looked up again once it is switched off.
#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/physics/tagged_vehicle.hpp"

namespace platform::physics::test {
namespace {

// "Second" comes before "First" in the scene: a fresh look-up with both shown finds it.
constexpr const char* kVehicles = R"({ "format": 1, "objects": [
    { "name": "Road", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
    { "name": "Untagged", "position": [0, 1.3, 0], "components": [
        { "type": "RigidBody", "mass": 12000 }, { "type": "BoxCollider", "size": [2.5, 3, 12] },
        { "type": "VehicleController" } ] },
    { "name": "Second", "tag": "bus", "active": false, "position": [20, 1.3, 0], "components": [
        { "type": "RigidBody", "mass": 12000 }, { "type": "BoxCollider", "size": [2.5, 3, 12] },
        { "type": "VehicleController" } ] },
    { "name": "First", "tag": "bus", "position": [10, 1.3, 0], "components": [
        { "type": "RigidBody", "mass": 12000 }, { "type": "BoxCollider", "size": [2.5, 3, 12] },
        { "type": "VehicleController" } ] } ] })";

using TaggedVehicleTest = PhysicsTest;

TEST_F(TaggedVehicleTest, TheActiveTaggedVehicleIsFollowedUntilItIsSwitchedOff) {
    load(kVehicles);
    TaggedVehicle bus("bus");
    VehicleController* first = &get<VehicleController>("/First");
    EXPECT_EQ(bus.get(tw.world()), first);

    tw.at("/Second").set_active(true);
    tw.step();
    EXPECT_EQ(bus.get(tw.world()), first) << "the one held stays while it is active";

    tw.at("/First").set_active(false);
    tw.step();
    EXPECT_EQ(bus.get(tw.world()), &get<VehicleController>("/Second"));

    tw.at("/Second").set_active(false);
    tw.step();
    EXPECT_EQ(bus.get(tw.world()), nullptr) << "no active tagged vehicle; the untagged one is not it";
    EXPECT_EQ(TaggedVehicle("truck").get(tw.world()), nullptr);
}

}  // namespace
}  // namespace platform::physics::test
