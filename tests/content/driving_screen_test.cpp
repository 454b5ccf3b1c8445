// The in-level world as the gameplay scenes carry it: every scene holds back its driving
// controls until the engine is started and holds its buses to the mode's top speed; the water
// levels wrap their caustic decal around the ground under the water and fit the main camera with
// the underwater fog; the passenger storm levels run their lightning.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gameplay_scene.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/follow_camera.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "world/underwater.hpp"

namespace content_test {
namespace {

// Holds no state: unlike the driving aids fixture, each test here makes its own GameplayWorld as a
// local.
class DrivingScreenTest : public ::testing::TestWithParam<GameplayMode> {};

TEST_P(DrivingScreenTest, EngineStartBringsBackTheControlsAndTheSound) {
    const GameplayMode& mode = GetParam();
    GameplayWorld scene;
    // Only the UI system is added, since this test presses buttons and never drives.
    scene.tw.runtime().add_system(scene.tw.ui());
    *mode.current_level = 1;
    ASSERT_TRUE(scene.load(mode.scene));
    scene.tw.step_seconds(0.5);
    platform::Object& controls = scene.tw.at("/DrivingCanvas");
    EXPECT_FALSE(controls.active_self()) << "held back until the engine starts";
    // The sound is held back through the master volume, which goes from 0 to 1 with the engine
    // start, rather than through single sources.
    EXPECT_FLOAT_EQ(scene.tw.audio().master_volume(), 0);
    const auto pressed = scene.tw.press("/EngineCanvas/StartEngine");
    EXPECT_TRUE(pressed) << pressed.reason;
    // The controls return only after the hold, which is 3.6 s in the multiplayer race and 0.6 s
    // elsewhere.
    scene.tw.step_seconds(0.6 + mode.count_in);
    EXPECT_TRUE(controls.active_self());
    EXPECT_FLOAT_EQ(scene.tw.audio().master_volume(), 1);
    // The passenger scene's instruction panel lies over the top row until its OK.
    if (mode.passenger) {
        EXPECT_TRUE(scene.tw.press("/Canvas/LvlInstr/Ok"));
    }
    scene.tw.step();
    // Each button is asked whether it could be pressed and is not pressed, so that Pause or Race
    // does not change the screen for the buttons checked after it.
    for (const char* button :
         {"/DrivingCanvas/Pause", "/DrivingCanvas/camchange/CameraView", "/DrivingCanvas/camchange/Orbit",
          "/DrivingCanvas/Lights", "/DrivingCanvas/SteeringMode", "/DrivingCanvas/Nitro",
          "/DrivingCanvas/Race", "/DrivingCanvas/IndicatorLeft", "/DrivingCanvas/IndicatorRight"}) {
        const auto check = scene.tw.check_press(button);
        EXPECT_TRUE(check) << button << ": " << check.reason;
    }
}

TEST_P(DrivingScreenTest, EveryBusIsHeldToItsModesTopSpeed) {
    const GameplayMode& mode = GetParam();
    GameplayWorld scene;
    *mode.current_level = 1;
    // No systems and no steps are needed, because the top speeds are read from the settings the
    // scene was loaded with.
    ASSERT_TRUE(scene.load(mode.scene));
    // Parking modes are for manoeuvring, passenger routes for the open road.
    const float lowest = mode.passenger ? 40 : 20, highest = mode.passenger ? 60 : 35;
    // All six buses are checked, not just the one in play, because the player may arrive with any
    // of them. The limits are inclusive and the two ranges do not overlap: 35 km/h passes in a
    // parking mode and fails on a passenger route, where 40 is the least.
    for (int k = 1; k <= 6; ++k) {
        const std::string bus = fmt::format("/Bus{}", k);
        const float top =
            scene.tw.component<platform::physics::VehicleController>(bus).drive_settings().top_speed_kmh;
        EXPECT_GE(top, lowest) << bus;
        EXPECT_LE(top, highest) << bus;
    }
}

TEST_P(DrivingScreenTest, CameraButtonsStepThroughTheViewsAndTheOrbit) {
    const GameplayMode& mode = GetParam();
    GameplayWorld scene;
    scene.tw.runtime().add_system(scene.tw.ui());
    *mode.current_level = 1;
    ASSERT_TRUE(scene.load(mode.scene));
    scene.tw.step_seconds(0.5);
    ASSERT_TRUE(scene.tw.press("/EngineCanvas/StartEngine"));
    scene.tw.step_seconds(0.6 + mode.count_in);
    if (mode.passenger) {
        ASSERT_TRUE(scene.tw.press("/Canvas/LvlInstr/Ok"));
    }
    scene.tw.step();
    auto& follow = scene.tw.component<platform::physics::FollowCamera>("/MainCamera");
    EXPECT_EQ(follow.target(), scene.tw.world().find_with_tag("bus")) << "following the bus in play";
    EXPECT_NE(follow.target()->child("DriverSeat"), nullptr) << "the bus has a seat for the seat view";
    // The order is the cycle itself. The first press must give "high", and the fourth comes round
    // to "chase". A view added to or moved within the cycle has to be added or moved here too.
    for (const char* view : {"high", "top", "seat", "chase"}) {
        const auto pressed = scene.tw.press("/DrivingCanvas/camchange/CameraView");
        ASSERT_TRUE(pressed) << pressed.reason;
        scene.tw.step();
        EXPECT_EQ(follow.current_view().name, view);
    }
    // One button works both ways: the first press turns the orbit camera on and the main camera
    // off, and the second swaps them back. Exactly one of the two is active after each press.
    for (const bool orbit : {true, false}) {
        ASSERT_TRUE(scene.tw.press("/DrivingCanvas/camchange/Orbit"));
        scene.tw.step();
        EXPECT_EQ(scene.tw.at("/OrbitCamera").active_self(), orbit);
        EXPECT_EQ(scene.tw.at("/MainCamera").active_self(), !orbit);
    }
}

// kModes is built from the game's mode table, so a mode added there runs through all three tests
// without a change here.
INSTANTIATE_TEST_SUITE_P(EveryMode, DrivingScreenTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

TEST(WaterLevels, CausticDecalAndUnderwaterFogAreFittedWhenTheLevelShows) {
    // These are the two passenger levels with water. Each gets a new world, so nothing fitted for
    // level 4 can make level 8 pass.
    for (const int n : {4, 8}) {
        SCOPED_TRACE(fmt::format("passenger level {}", n));
        GameplayWorld scene;
        progress::sceneManager::level = n;
        ASSERT_TRUE(scene.load("scene 1"));
        // The decal mesh and the camera's fog are fitted once the level shows, so frames have to
        // run before they are looked for.
        scene.tw.step_seconds(0.5);
        const std::string root = fmt::format("/allLevels/L{}/WaterWorld", n);
        const auto& decal = scene.tw.component<platform::render::MeshRenderer>(root + "/CausticDecal");
        ASSERT_NE(decal.mesh(), nullptr) << "the decal was built over the water bed";
        // Two triangles make one quad, the least that can cover a patch of ground.
        EXPECT_GE(decal.mesh()->triangle_count(), 2u);
        const auto* camera = platform::render::Camera::main(scene.tw.world());
        ASSERT_NE(camera, nullptr);
        EXPECT_NE(camera->object().get_component<world::Underwater>(), nullptr);
        EXPECT_NE(camera->object().child("SunShaftTarget"), nullptr);
    }
}

TEST(StormLevels, PassengerStormsFlashAndOtherLevelsStayClear) {
    for (const int n : {4, 5}) {
        GameplayWorld scene;
        progress::sceneManager::level = n;
        ASSERT_TRUE(scene.load("scene 1"));
        scene.tw.step_seconds(0.3);
        // Level 4 must have snow alone, and level 5 rain and lightning together. Each check
        // compares with the level number, so it also proves that the other level's weather is off.
        EXPECT_EQ(scene.tw.at("/MainCamera/Snow").active_self(), n == 4) << "level " << n;
        EXPECT_EQ(scene.tw.at("/MainCamera/Rain").active_self(), n == 5) << "level " << n;
        EXPECT_EQ(scene.tw.at("/Lightning").active_self(), n == 5) << "level " << n;
        // Expected on both levels, even on 5 where the rain itself is showing: the sound does not
        // follow the level's weather.
        EXPECT_FALSE(scene.tw.at("/RainSound").active_self()) << "no rain chosen: the rain sound is off";
    }
}

}  // namespace
}  // namespace content_test
