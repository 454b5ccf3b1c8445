// The driving aids of a level: the target arrow points at the level's next goal (the parking
// spot, or the pick-up stop and then the drop-off) with its bearing and distance, and the
// parking guide counts the metres into the bay and turns green only when the bus is wholly in it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "game_statics.hpp"
#include "level/parking_guide.hpp"
#include "level/pickup.hpp"
#include "level/register_types.hpp"
#include "level/target_arrow.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/register_types.hpp"
#include "platform/ui/register_types.hpp"
#include "progress/hub_members.hpp"
#include "support/test_world.hpp"

namespace level {
namespace {

using platform::Vec3;

// A parking level 1 of "City Parking" whose level root holds `goals`; the chosen bus (12 m long)
// is tagged "bus" (the level setup hides the spare vehicle) and the aids' texts are plain objects.
std::string aids_scene(const std::string& goals) {
    return fmt::format(R"({{ "format": 1, "objects": [
  {{ "name": "Level", "components": [
      {{ "type": "managelevel1", "L1": "/L1", "ref1": "/ref1", "Bus": ["/Bus", "/Spare", "/Spare", "/Spare", "/Spare", "/Spare"] }},
      {{ "type": "TargetArrow", "guide": "/Guide", "arrow": "/Guide/Arrow", "label": "/Guide/Goal#Text",
         "distance": "/Guide/Distance#Text", "beacon": "/Beacon" }},
      {{ "type": "ParkingGuide", "guide": "/BayGuide", "distance": "/BayGuide/Distance#Text", "paint": "BayLine",
         "parked_paint": "BayLineParked" }} ] }},
  {{ "name": "ref1" }}, {{ "name": "Spare" }},
  {{ "name": "L1", "active": false, "children": [ {} ] }},
  {{ "name": "Bus", "tag": "bus", "components": [ {{ "type": "VehicleController" }},
      {{ "type": "BoxCollider", "is_trigger": true, "center": [0, 0.5, 0], "size": [2.5, 3, 12] }} ] }},
  {{ "name": "Guide", "children": [ {{ "name": "Arrow" }}, {{ "name": "Goal", "components": [ {{ "type": "Text" }} ] }},
                                   {{ "name": "Distance", "components": [ {{ "type": "Text" }} ] }} ] }},
  {{ "name": "BayGuide", "children": [ {{ "name": "Distance", "components": [ {{ "type": "Text" }} ] }} ] }},
  {{ "name": "Beacon", "active": false }} ] }})",
                       goals);
}

// A bay 4 m wide and 15 m long at z = 50 facing +z: entry line at z = 42.5, stop line at 57.5.
const char* const kBay = R"({ "name": "Spot", "tag": "Finish_Point", "position": [0, 0, 50], "components": [
      { "type": "MeshRenderer", "mesh": "plane", "size": [4, 1, 15], "materials": ["BayPaint"] } ],
    "children": [ { "name": "BayLines", "children": [
      { "name": "Left", "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["BayLine"] } ] },
      { "name": "Stop", "components": [ { "type": "MeshRenderer", "mesh": "box", "materials": ["BayLine"] } ] } ] } ] })";

class DrivingAidsTest : public ::testing::Test {
protected:
    DrivingAidsTest() {
        reset();
        platform::ui::register_types(tw.registry());
        platform::render::register_types(tw.registry());
        platform::physics::register_types(tw.registry());
        register_types(tw.registry());
        progress::sceneManager1::levels = 1;
    }
    ~DrivingAidsTest() override { reset(); }
    static void reset() { game::reset_statics(); }
    void load(const std::string& goals) {
        ASSERT_TRUE(tw.load(aids_scene(goals)));
        tw.step_seconds(0.2);  // the level setup shows level 1
    }
    // Puts the bus at (x, z) facing `heading` degrees (0: +z, 90: +x) and runs a frame.
    void place_bus(float x, float z, float heading = 0) {
        tw.at("/Bus").transform().set_position({x, 0, z});
        tw.at("/Bus").transform().set_euler_angles({0, heading, 0});
        tw.step();
    }
    TargetArrow& arrow() { return tw.component<TargetArrow>("/Level"); }
    ParkingGuide& guide() { return tw.component<ParkingGuide>("/Level"); }
    const std::string& text(const char* path) { return tw.component<platform::ui::Text>(path).text; }
    std::string mark_paint(const char* line) {
        const auto* m = tw.component<platform::render::MeshRenderer>(line).drawn_material(0);
        return m ? m->name : "";
    }

    platform::test::TestWorld tw;
};

TEST_F(DrivingAidsTest, ArrowTurnsWithTheBearingOfTheSpotFromTheBusHeading) {
    load(kBay);
    ASSERT_EQ(arrow().goal(), &tw.at("/L1/Spot"));
    EXPECT_TRUE(tw.at("/Guide").active_self());
    EXPECT_EQ(text("/Guide/Goal"), "PARKING");
    EXPECT_EQ(tw.at("/Beacon").transform().position(), (Vec3{0, 0, 50})) << "the beacon stands over the spot";
    struct Case {
        float x, z, heading;
        float bearing;  // degrees, positive to the right
        const char* distance;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "50 m"},      // straight ahead
        {-20, 30, 0, 45, "28 m"},  // ahead and to the right
        {20, 30, 0, -45, "28 m"},  // ahead and to the left
        {0, 0, 90, -90, "50 m"},   // facing +x: the spot lies to the left
        {0, 0, -90, 90, "50 m"},   // facing -x: to the right
        {0, 80, 30, 150, "30 m"},  // behind, over the right shoulder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("bus at ({}, {}) heading {}", c.x, c.z, c.heading));
        place_bus(c.x, c.z, c.heading);
        EXPECT_NEAR(arrow().bearing(), c.bearing, 0.05f);
        EXPECT_EQ(text("/Guide/Distance"), c.distance);
        // The arrow points up unturned; turned, its up axis shows the goal's side on the screen.
        const Vec3 up = tw.at("/Guide/Arrow").transform().local_rotation().rotate({0, 1, 0});
        const float b = c.bearing * 3.14159265f / 180;
        EXPECT_NEAR(up.x, std::sin(b), 1e-3f) << "right of the screen for a goal to the right";
        EXPECT_NEAR(up.y, std::cos(b), 1e-3f);
    }
}

TEST_F(DrivingAidsTest, ArrowTakesThePickUpThenTheDropOffAndHidesWhenBothAreDone) {
    load(R"({ "name": "Stops", "children": [
        { "name": "Pickup", "position": [30, 0, 40], "components": [ { "type": "pickup" } ] },
        { "name": "Pickup_Bus2", "active": false, "components": [ { "type": "pickup" } ] },
        { "name": "Dropoff", "position": [-60, 0, 100], "components": [ { "type": "drop" } ] } ] })");
    ASSERT_EQ(arrow().goal(), &tw.at("/L1/Stops/Pickup")) << "the shown pick-up, not the other vehicle's";
    place_bus(0, 0);
    EXPECT_EQ(text("/Guide/Goal"), "BUS STOP");
    EXPECT_GT(arrow().bearing(), 0) << "the pick-up lies to the right";
    EXPECT_EQ(text("/Guide/Distance"), "50 m");
    tw.component<pickup>("/L1/Stops/Pickup").on_trigger_enter({nullptr, "Player", 0});
    tw.step_seconds(10);
    EXPECT_EQ(arrow().goal(), &tw.at("/L1/Stops/Pickup")) << "still boarding";
    tw.step_seconds(6);  // boarding ends 15.3 s after arrival and the stop hides itself
    ASSERT_EQ(arrow().goal(), &tw.at("/L1/Stops/Dropoff"));
    EXPECT_EQ(text("/Guide/Goal"), "DROP-OFF");
    EXPECT_LT(arrow().bearing(), 0) << "the drop-off lies to the left";
    EXPECT_EQ(tw.at("/Beacon").transform().position(), (Vec3{-60, 0, 100}));
    tw.at("/L1/Stops/Dropoff").set_active(false);  // the passengers have alighted
    tw.step();
    EXPECT_EQ(arrow().goal(), nullptr);
    EXPECT_FALSE(tw.at("/Guide").active_self());
    EXPECT_FALSE(tw.at("/Beacon").active_self());
}

TEST_F(DrivingAidsTest, BayGuideCountsInAndGoesGreenOnlyWithTheWholeBusInside) {
    load(kBay);
    struct Case {
        float x, z, heading;
        const char* text;  // nullptr: the guide is hidden
        bool inside;
    };
    const Case cases[] = {
        {0, -10, 0, nullptr, false},        // front 52.5 m from the entry line: too far to show
        {0, 0, 0, "BAY 37 m", false},       // front at 6, entry line at 42.5
        {0, 40, 0, "STOP 12 m", false},     // front at 46 is in, the rear still out
        {0, 50, 0, "IN THE BAY", true},     // rear at 44, front at 56: wholly inside
        {1, 50, 0, "STOP 2 m", false},      // a wheel over the side line
        {0, 50, 10, "STOP 2 m", false},     // askew: the corners reach over the sides
        {0, 52, 0, "STOP 0 m", false},      // the front over the stop line
        {0, 50.5f, 0, "IN THE BAY", true},  // back in
        {0, 30, 180, "BAY 19 m", false},    // facing away: the front is the far end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("bus at ({}, {}) heading {}", c.x, c.z, c.heading));
        place_bus(c.x, c.z, c.heading);
        EXPECT_EQ(guide().inside(), c.inside);
        EXPECT_EQ(tw.at("/BayGuide").active_self(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(text("/BayGuide/Distance"), c.text);
        }
        const char* paint = c.inside ? "BayLineParked" : "BayLine";
        EXPECT_EQ(mark_paint("/L1/Spot/BayLines/Left"), paint);
        EXPECT_EQ(mark_paint("/L1/Spot/BayLines/Stop"), paint);
        EXPECT_EQ(mark_paint("/L1/Spot"), "BayPaint") << "the bay's own paint stays";
    }
}

}  // namespace
}  // namespace level
