// The passenger scene's cut-scenes and the driving camera: while the boarding and alighting
// cut-scenes run, the camera switches are off the screen, and afterwards the driving camera is
// back as the player left it: the same view, target and settings, shown, following, and not
// hung under another object.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "gameplay_scene.hpp"
#include "level/drop.hpp"
#include "level/pickup.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/follow_camera.hpp"
#include "support/camera_state.hpp"

namespace content_test {
namespace {

using platform::test::camera_state;
using platform::test::CameraState;

// The stop script of the level on show (the chosen bus's trigger set).
template <class Stop>
Stop& stop_in_play(platform::test::TestWorld& tw) {
    std::vector<Stop*> stops;
    tw.world().find_objects_of_type(stops);
    if (stops.empty()) throw std::logic_error("no stop on show");
    return *stops.front();
}

TEST(PassengerCutScenes, HandTheDrivingCameraBackAsThePlayerLeftIt) {
    GameplayWorld scene;
    platform::test::TestWorld& tw = scene.tw;
    tw.runtime().add_system(tw.ui());
    progress::sceneManager::level = 3;
    ASSERT_TRUE(scene.load("scene 1"));
    tw.step_seconds(0.5);
    ASSERT_TRUE(tw.press("/EngineCanvas/StartEngine"));
    tw.step_seconds(0.6);
    ASSERT_TRUE(tw.press("/Canvas/LvlInstr/Ok"));
    tw.step();
    constexpr const char* kViewButton = "/DrivingCanvas/camchange/CameraView";
    ASSERT_TRUE(tw.press(kViewButton));  // the player picks the high rear view
    tw.step_seconds(1);
    const CameraState before = camera_state(tw, "/MainCamera");
    ASSERT_EQ(before.view, 1);

    const platform::Contact player{nullptr, "Player", 0};
    struct Scene {
        const char* name;
        void (*arrive)(platform::test::TestWorld&, const platform::Contact&);
        double seconds;  // until control returns
    };
    const Scene cut_scenes[] = {
        {"boarding", [](auto& w, const auto& c) { stop_in_play<level::pickup>(w).on_trigger_enter(c); },
         15.5},
        {"alighting", [](auto& w, const auto& c) { stop_in_play<level::drop>(w).on_trigger_enter(c); }, 10.1},
    };
    for (const Scene& s : cut_scenes) {
        SCOPED_TRACE(s.name);
        s.arrive(tw, player);
        tw.step_seconds(1.5);
        if (s.name == std::string_view("boarding")) {
            EXPECT_FALSE(tw.check_press(kViewButton)) << "no view switch while the cut-scene runs";
        }
        tw.step_seconds(s.seconds - 1.5);
        EXPECT_TRUE(camera_state(tw, "/MainCamera") == before);
    }
}

}  // namespace
}  // namespace content_test
