// The passenger mission: boarding and alighting cut-scenes with their timing and the doors'
// sounds, the first arrival only counting at a drop-off, the walkers, and the drop-off ending
// the level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_statics.hpp"
#include "level/drop.hpp"
#include "level/levelndscript.hpp"
#include "level/pickup.hpp"
#include "level/register_types.hpp"
#include "platform/physics/follow_camera.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/render/register_types.hpp"
#include "progress/register_types.hpp"
#include "progress/scene_manager.hpp"
#include "support/camera_state.hpp"
#include "support/test_world.hpp"
#include "world/bus_doors.hpp"
#include "world/register_types.hpp"

namespace level {
namespace {

using platform::test::camera_state;
using platform::test::CameraState;
using platform::test::TestWorld;

// This contact carries no object, just the tag, so the tests can call the trigger handlers
// directly, without a body or a physics step.
const platform::Contact kPlayer{nullptr, "Player", 0};

// References between components are paths from the scene root. finishcam stands at (5, 6, 7) so
// that a camera moved there can be recognised, and LeafFront starts turned by 180 degrees, so its
// swing has to be measured from that pose and not from zero.
constexpr const char* kRoute = R"({ "format": 1, "objects": [
  { "name": "Bus", "tag": "bus", "children": [
    { "name": "Doors", "components": [ { "type": "BusDoors", "open_degrees": 80, "open_seconds": 0.8 } ], "children": [
      { "name": "LeafRear" }, { "name": "LeafFront", "euler": [0, 180, 0] } ] } ] },
  { "name": "animcan" }, { "name": "finishcam", "position": [5, 6, 7] }, { "name": "camchange" },
  { "name": "DrivingCamera", "components": [ { "type": "FollowCamera", "target": "/Bus" } ] },
  { "name": "Seats", "tag": "Empty" }, { "name": "Seated", "tag": "passengerinterior" },
  { "name": "Pick", "components": [ { "type": "pickup", "sprite": "/PickMarker", "fade": "/Fade", "Renter": "/Queue" } ] },
  { "name": "Drop", "components": [ { "type": "drop", "drivingCam": "/DrivingCamera", "fade": "/Fade",
                                      "passangers": "/Alighting", "gola": "/DropMarker" } ] },
  { "name": "Locks", "components": [ { "type": "playarealockmanager" } ] },
  { "name": "End", "components": [ { "type": "levelndscript" } ] },
  { "name": "Target", "components": [ { "type": "enemycount" } ] },
  { "name": "PickMarker" }, { "name": "DropMarker" }, { "name": "Queue" }, { "name": "Fade", "active": false },
  { "name": "Alighting", "active": false } ] })";

class PassengerTest : public ::testing::Test {
protected:
    // The types are registered before the load because the scene names its components by type.
    // Level 4 is set first too, as the drop-off test expects the progress that belongs to it.
    PassengerTest() {
        game::reset_statics();
        platform::physics::register_types(tw.registry());
        platform::render::register_types(tw.registry());
        progress::register_types(tw.registry());
        register_types(tw.registry());
        world::register_types(tw.registry());
        progress::sceneManager::level = 4;
        EXPECT_TRUE(tw.load(kRoute));
        // The scene leaves animcan and Seated switched on, yet the first test finds them hidden.
        // This half second gives the components time to do that before a test starts.
        tw.step_seconds(0.5);
    }
    // pickup::pick, drop::drop1 and levelndscript::totalenemy are static and outlive the world, so
    // they are reset on the way out as well as on the way in.
    ~PassengerTest() override { game::reset_statics(); }
    bool active(const char* path) { return tw.at(path).active_self(); }
    // The door sounds played so far, in order ("open", "close").
    std::vector<std::string> doors() {
        // The list is rebuilt from the whole play history on each call, so a later expectation
        // contains the earlier sounds too: "open" at 1.1 s becomes "open", "close" at 15.2 s.
        // Other clips are skipped.
        std::vector<std::string> heard;
        for (const auto& p : tw.sound().played()) {
            if (p.clip == "door_open") heard.emplace_back("open");
            if (p.clip == "door_close") heard.emplace_back("close");
        }
        return heard;
    }
    TestWorld tw;
};

// The steps add up to a timeline from arrival: 1.1 s doors open, 13.1 s still open, 15.2 s shut
// with the stop still active, 15.4 s control back.
TEST_F(PassengerTest, BoardingReturnsControlAfterItsCutScene) {
    EXPECT_FALSE(active("/animcan")) << "the cut-scene camera waits hidden";
    EXPECT_TRUE(active("/Seats"));
    EXPECT_FALSE(active("/Seated"));
    tw.component<pickup>("/Pick").on_trigger_enter(kPlayer);
    EXPECT_FALSE(active("/PickMarker"));
    EXPECT_TRUE(active("/animcan"));
    EXPECT_FALSE(active("/camchange"));
    EXPECT_TRUE(doors().empty());
    tw.step_seconds(1.1);
    EXPECT_TRUE(pickup::pick) << "passengers start walking";
    EXPECT_EQ(doors(), (std::vector<std::string>{"open"})) << "the held bus opens its doors";
    tw.step_seconds(12);
    EXPECT_EQ(doors(), (std::vector<std::string>{"open"}));
    tw.step_seconds(2.1);
    EXPECT_EQ(doors(), (std::vector<std::string>{"open", "close"})) << "shut before the screen fades";
    EXPECT_TRUE(active("/Pick"));
    tw.step_seconds(0.2);  // 15.3 s after arrival
    EXPECT_FALSE(active("/Pick")) << "the stop works once";
    EXPECT_TRUE(active("/camchange"));
    EXPECT_TRUE(active("/Seated"));
    EXPECT_FALSE(active("/Seats"));
    EXPECT_FALSE(active("/Queue"));
}

// The door leaves' swing about the vertical, from where they stand shut.
float swing_degrees(TestWorld& tw, const char* leaf, const platform::Quat& shut) {
    // For a unit quaternion the conjugate is the inverse, so this leaves just the turn made since
    // the leaf stood shut, whatever its starting angle.
    const platform::Quat turn = shut.conjugate() * tw.at(leaf).transform().local_rotation();
    const float y = turn.euler_degrees().y;
    // Angles past the half turn are folded to negative ones, so 280 reads as -80 and the two
    // leaves differ by sign.
    return y > 180 ? y - 360 : y;
}

// Both stops run through the same checks in one world, so the second round also proves that the
// first left the doors fully shut.
TEST_F(PassengerTest, TheDoorsOpenWhileTheBusStandsAtEachStopAndShutBeforeItDrivesOn) {
    auto& doors = tw.component<world::BusDoors>("/Bus/Doors");
    const platform::Quat rear_shut = tw.at("/Bus/Doors/LeafRear").transform().local_rotation();
    const platform::Quat front_shut = tw.at("/Bus/Doors/LeafFront").transform().local_rotation();
    struct Stop {
        const char* name;
        // The two arrivals call different component types, so each is wrapped in a function and
        // the loop can treat them alike.
        std::function<void()> arrive;
        double stands;  // seconds from arrival until control returns
    };
    const Stop stops[] = {{"pick-up", [&] { tw.component<pickup>("/Pick").on_trigger_enter(kPlayer); }, 15.3},
                          {"drop-off", [&] { tw.component<drop>("/Drop").on_trigger_enter(kPlayer); }, 9.9}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        EXPECT_FLOAT_EQ(doors.openness(), 0);
        stop.arrive();
        tw.step_seconds(0.9);
        EXPECT_FALSE(doors.is_open()) << "shut while the bus still rolls in";
        tw.step_seconds(0.3);
        EXPECT_TRUE(doors.is_open()) << "open once the bus is held";
        // The doors were still shut at 0.9 s and it is now 1.2 s, so they have swung for at most
        // 0.3 s of their 0.8 s.
        const float part_way = doors.openness();
        EXPECT_GT(part_way, 0);
        EXPECT_LT(part_way, 1) << "the leaves swing, they do not jump";
        tw.step_seconds(1.0);
        EXPECT_FLOAT_EQ(doors.openness(), 1);
        EXPECT_NEAR(swing_degrees(tw, "/Bus/Doors/LeafRear", rear_shut), 80, 0.5f);
        EXPECT_NEAR(swing_degrees(tw, "/Bus/Doors/LeafFront", front_shut), -80, 0.5f) << "the other way";
        // 2.2 s have passed since arrival, so this lands 0.1 s after control returns: 15.4 s for
        // the pick-up and 10.0 s for the drop-off.
        tw.step_seconds(stop.stands - 2.1);
        EXPECT_FALSE(doors.is_open()) << "shut as control returns";
        // is_open turns false when the doors are told to shut, while openness follows the leaves,
        // which need up to 0.8 s more.
        tw.step_seconds(1.0);
        EXPECT_FLOAT_EQ(doors.openness(), 0);
        EXPECT_NEAR(swing_degrees(tw, "/Bus/Doors/LeafRear", rear_shut), 0, 0.5f);
    }
}

TEST_F(PassengerTest, DropOffEndsTheMissionAndRaisesProgressOnce) {
    // The stored value starts below the 5 expected at the end, so the last check can only pass if
    // the drop-off writes it.
    tw.store().set_int("unlock", 3);
    auto& stop = tw.component<drop>("/Drop");
    platform::Object& camera = tw.at("/DrivingCamera");
    auto& follow = tw.component<platform::physics::FollowCamera>("/DrivingCamera");
    stop.on_trigger_enter({nullptr, "bus", 0});
    EXPECT_EQ(stop.i, 0) << "only the player's collider counts";
    stop.on_trigger_enter(kPlayer);
    // The second arrival is counted but must not start a second cut-scene: the sound lists below
    // hold one opening and one closing.
    stop.on_trigger_enter(kPlayer);
    EXPECT_EQ(stop.i, 2);
    EXPECT_TRUE(active("/Alighting"));
    EXPECT_FALSE(camera.active_self());
    // The hidden camera rides on the bus with its follower off, so nothing else moves it until the
    // cut-scene lets it go.
    EXPECT_EQ(camera.parent(), &tw.at("/Bus"));
    EXPECT_FALSE(follow.enabled());
    EXPECT_EQ(levelndscript::totalenemy, 1);
    tw.step_seconds(1.1);
    EXPECT_TRUE(drop::drop1);
    EXPECT_EQ(doors(), (std::vector<std::string>{"open"}));
    // At 8.2 s the camera has left the bus and stands at finishcam's position.
    tw.step_seconds(7.1);
    EXPECT_EQ(camera.parent(), nullptr);
    EXPECT_EQ(doors(), (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(camera.transform().position(), (platform::Vec3{5, 6, 7}));
    tw.step_seconds(1.8);  // past 9.9 s
    EXPECT_FALSE(active("/Drop"));
    EXPECT_TRUE(camera.active_self());
    EXPECT_TRUE(follow.enabled());
    EXPECT_EQ(levelndscript::totalenemy, 0);
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);
    EXPECT_EQ(tw.store().get_int("unlock"), 5) << "passenger level 4 done";
}

TEST_F(PassengerTest, CutScenesHandTheDrivingCameraBackAsItWas) {
    auto& follow = tw.component<platform::physics::FollowCamera>("/DrivingCamera");
    // A view other than the first is chosen, so a hand-back that resets the view would show up.
    follow.set_view(1);  // the player chose the high rear view
    tw.step_seconds(1);
    const CameraState before = camera_state(tw, "/DrivingCamera");

    tw.component<pickup>("/Pick").on_trigger_enter(kPlayer);
    tw.step_seconds(1);
    EXPECT_FALSE(active("/camchange")) << "no switching cameras during the cut-scene";
    tw.step_seconds(14.5);
    ASSERT_FALSE(active("/Pick")) << "boarding over";
    EXPECT_TRUE(camera_state(tw, "/DrivingCamera") == before) << "after boarding";
    // The position is checked apart from the saved state, with three more seconds and a small
    // tolerance, against the place the follower itself wants.
    tw.step_seconds(3);
    EXPECT_LT(platform::distance(tw.at("/DrivingCamera").transform().position(), follow.wanted_position()),
              0.1f)
        << "back at its place in the chosen view";

    tw.component<drop>("/Drop").on_trigger_enter(kPlayer);
    tw.step_seconds(10.1);
    ASSERT_FALSE(active("/Drop")) << "alighting over";
    EXPECT_TRUE(camera_state(tw, "/DrivingCamera") == before) << "after alighting";

    // Starting from "high", four switches go through the other three views and end on "high"
    // again.
    for (const char* name : {"top", "seat", "chase", "high"}) {
        follow.next_view();
        EXPECT_EQ(follow.current_view().name, name) << "the switch still steps through all four views";
    }
}

// Here drop gets no fields at all, so its camera, fade, passengers and marker are unset. The
// sequence must still run to its end at 9.9 s and hide the stop.
TEST_F(PassengerTest, DropOffWithoutItsOptionalObjectsStillPlays) {
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [ { "name": "Bus", "tag": "bus" },
        { "name": "Drop", "components": [ { "type": "drop" } ] } ] })"));
    tw.step();
    tw.component<drop>("/Drop").on_trigger_enter(kPlayer);
    tw.step_seconds(10.1);
    EXPECT_FALSE(active("/Drop"));
}

}  // namespace
}  // namespace level
