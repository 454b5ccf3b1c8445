// The driving aids as every gameplay scene ships them: the speedometer and the gear marks follow
// the bus as it drives, the target arrow points at the level's first goal, the bay of each
// parking level is outlined for the parking guide, and every way the content ends a level in
// failure (game-over zones in the water and under raised roads, opponents at the spot) shows the
// fail panel, which says why.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/scene_levels.hpp"
#include "gameplay_scene.hpp"
#include "level/fail_reason.hpp"
#include "level/failure.hpp"
#include "level/parking_guide.hpp"
#include "level/target_arrow.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/text.hpp"

namespace content_test {
namespace {

using level::FailCause;
using platform::Object;

constexpr const char* kFailPanel = "/Canvas/LevelFailed";

// GoogleTest builds a new fixture for each test and mode, so every case gets its own
// GameplayWorld, whose constructor and destructor both call reset_statics. A level number or
// setting left by one case therefore does not carry over into the next.
class DrivingAidsContentTest : public ::testing::TestWithParam<GameplayMode> {
protected:
    // Returns a reference to the component's own string, so it must not be kept once the scene is
    // gone.
    const std::string& text(const char* path) { return scene.tw.component<platform::ui::Text>(path).text; }

    GameplayWorld scene;
};

TEST_P(DrivingAidsContentTest, SpeedGearAndGoalOfTheFirstLevelShowAsTheBusDrives) {
    const GameplayMode& mode = GetParam();
    // GameplayWorld registers the types and the scene list but adds no systems. This test drives
    // and presses buttons, so it adds physics and UI itself, before the scene is loaded.
    platform::physics::PhysicsWorld physics(scene.tw.world());
    scene.tw.runtime().add_system(physics);
    scene.tw.runtime().add_system(scene.tw.ui());
    *mode.current_level = 1;
    ASSERT_TRUE(scene.load(mode.scene));
    scene.tw.step_seconds(1);
    EXPECT_TRUE(scene.tw.press("/EngineCanvas/StartEngine"));
    // The wait covers the hold after the engine start: 0.6 s in most modes, but 3.6 s in the
    // multiplayer race, whose count_in is 3. Driving input given earlier would fall into the
    // count-in.
    scene.tw.step_seconds(0.6 + mode.count_in);

    const auto& arrow = scene.tw.component<level::TargetArrow>("/Level");
    const Object* goal = arrow.goal();
    // Fatal on null, because the checks that follow are about this goal.
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal,
              &scene.tw.at(mode.passenger ? "/allLevels/L1/Stops/Pickup" : "/allLevels/L1/ParkingSpot"));
    EXPECT_TRUE(scene.tw.at("/HudCanvas/Guide").active_in_hierarchy());
    EXPECT_EQ(text("/HudCanvas/Guide/Goal"), mode.passenger ? "BUS STOP" : "PARKING");
    // lround rounds halves away from zero, so 42.4 metres must read "42 m" and 42.5 must read "43
    // m". The label has to round the same way.
    EXPECT_EQ(text("/HudCanvas/Guide/Distance"), std::to_string(std::lround(arrow.metres())) + " m");
    EXPECT_TRUE(scene.tw.at("/GoalBeacon").active_in_hierarchy());
    EXPECT_EQ(text("/HudCanvas/Speedometer/Value"), "0");
    // The clock rounds up: 1 s before the press and 0.6 s after it leave 238.4 of the 240 s, which
    // shows as 239 s, or 03:59. Cutting off the fraction would give 03:58. Changing either wait
    // above can change this text.
    if (std::string_view(mode.scene) == "parkingmood 2") {
        EXPECT_EQ(text("/HudCanvas/Clock/Value"), "03:59") << "the Night Parking clock, 1.6 s into its 240";
    }

    auto& bus = *scene.tw.world().find_with_tag("bus")->get_component<platform::physics::VehicleController>();
    const float metres_at_start = arrow.metres();
    bus.set_input({.throttle = 1});
    scene.tw.step_seconds(3);
    // The sign is dropped because speed_kmh is negative in reverse, while the dial shows a plain
    // number. 17.6 km/h must read "18".
    const long kmh = std::lround(std::abs(bus.speed_kmh()));
    // Proves that the bus really moved; otherwise a dial stuck at "0" would match a standing bus
    // on the next check.
    EXPECT_GT(kmh, 5);
    EXPECT_EQ(text("/HudCanvas/Speedometer/Value"), std::to_string(kmh));
    EXPECT_LT(arrow.metres(), metres_at_start - 5) << "driving along the road nears the goal";
    // Stopping and holding the throttle back reverses: the gear marks follow.
    bus.set_input({.brake = 1});
    scene.tw.step_seconds(3);
    // D must still be lit after three seconds of braking: coming to a stop does not change the
    // mark, only the negative throttle below does.
    EXPECT_TRUE(scene.tw.at("/DrivingCanvas/Gear/D").active_self());
    bus.set_input({.throttle = -1});
    scene.tw.step_seconds(1);
    EXPECT_TRUE(scene.tw.at("/DrivingCanvas/Gear/R").active_self());
    EXPECT_FALSE(scene.tw.at("/DrivingCanvas/Gear/D").active_self());
}

TEST_P(DrivingAidsContentTest, EveryLevelHasItsBayOutlineAndItsFailuresToldOnTheFailPanel) {
    const GameplayMode& mode = GetParam();
    // Nothing is stepped after the load, so the checks below read the scene as it was built,
    // before any frame has run.
    ASSERT_TRUE(scene.load(mode.scene));
    const Object& panel = scene.tw.at(kFailPanel);
    const auto* reason = panel.get_component<level::FailReason>();
    ASSERT_NE(reason, nullptr);
    ASSERT_NE(reason->reason.get(), nullptr);
    // The text that names the cause has to sit inside the panel, so that it appears together with
    // it.
    EXPECT_TRUE(reason->reason->object().is_descendant_of(panel));
    EXPECT_EQ(scene.tw.component<level::TargetArrow>("/Level").guide.get(), &scene.tw.at("/HudCanvas/Guide"));
    // Passenger scenes have a second failure panel, for running out of time, which needs its own
    // FailReason. The other modes have a parking guide instead.
    if (mode.passenger) {
        EXPECT_NE(scene.tw.at("/Canvas/overtimer").get_component<level::FailReason>(), nullptr);
    } else {
        const auto& guide = scene.tw.component<level::ParkingGuide>("/Level");
        EXPECT_NE(guide.distance.get(), nullptr);
        EXPECT_EQ(guide.parked_paint, "BayLineParked");
    }
    const app::SceneLevels levels(scene.tw.world());
    int zones = 0;
    // Levels count from 1 and the last one is included, matching the numbers written to
    // current_level.
    for (int n = 1; n <= mode.levels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto content = levels.read(n);
        ASSERT_TRUE(content);
        if (!mode.passenger) {
            ASSERT_NE(content->spot, nullptr);
            const Object* lines = content->spot->child("BayLines");
            ASSERT_NE(lines, nullptr);
            std::vector<platform::render::MeshRenderer*> marks;
            lines->get_components_in_children(marks, true);
            EXPECT_EQ(marks.size(), 4u) << "both sides, the entry line and the stop line";
        }
        for (const Object* zone : content->zones) {
            const auto* script = zone->get_component<level::gameover>();
            ASSERT_NE(script, nullptr) << zone->name() << " ends nothing";
            EXPECT_EQ(script->over1.get(), &panel);
            // A zone under water sits in the water's object; the others lie under a raised road.
            const bool in_water = zone->parent() && zone->parent()->name() != "Scenery";
            // The cause is judged by the parent's name. A zone at Scenery/<water
            // object>/GameOverZone has a parent other than Scenery and must say water; one placed
            // directly under Scenery must say fall. Moving a zone in the hierarchy therefore
            // changes what is expected here.
            EXPECT_EQ(script->cause, in_water ? FailCause::water : FailCause::fall) << zone->parent()->name();
            ++zones;
        }
        // Opponents are optional, so a level without that child passes. Children whose names start
        // with OpponentPath are skipped; every other child must carry an EnemyCar.
        if (const Object* opponents = content->root->child("Opponents")) {
            for (const Object* o : opponents->children()) {
                if (o->name().starts_with("OpponentPath")) continue;
                const auto* script = o->get_component<level::EnemyCar>();
                ASSERT_NE(script, nullptr) << o->name();
                EXPECT_EQ(script->LevelFailed.get(), &panel);
            }
        }
    }
    // The count goes into the test report only. No minimum is asserted, so a mode without zones
    // still passes.
    RecordProperty("game_over_zones", zones);
}

TEST(PassengerDrivingAids, TheArrowTakesTheStopsOfTheChosenVehicle) {
    for (const int vehicle : {1, 2, 5}) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        GameplayWorld scene;
        scene.tw.store().set_int("Color", vehicle);
        // Both the chosen vehicle and the level are set after the world is constructed, since its
        // constructor resets the statics, and before the load, so that the scene starts with them.
        progress::sceneManager::level = 3;
        ASSERT_TRUE(scene.load("scene 1"));
        scene.tw.step_seconds(0.5);
        // Only vehicle 2 has a pickup of its own here; 1 and 5 must both get the plain one.
        const std::string stops =
            vehicle == 2 ? "/allLevels/L3/Stops/Pickup_Bus2" : "/allLevels/L3/Stops/Pickup";
        EXPECT_EQ(scene.tw.component<level::TargetArrow>("/Level").goal(), &scene.tw.at(stops));
    }
}

// Test names may not contain spaces, so test_name turns "parkingmood 2" into "parkingmood_2".
INSTANTIATE_TEST_SUITE_P(EveryMode, DrivingAidsContentTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

}  // namespace
}  // namespace content_test
