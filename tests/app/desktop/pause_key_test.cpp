// The pause keys in a running level of the shipped passenger scene, as the window hands them to
// the driver: Escape pauses (the pause panel on show, the world at a hundredth of its speed) and
// resumes, before the engine start, in the half second after it and once the controls are up;
// once the level has ended it does nothing.
#include <gtest/gtest.h>

#include "app/desktop/vehicle_driver.hpp"
#include "content/gameplay_scene.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_layout.hpp"
#include "world/pause_script.hpp"

namespace app::desktop {
namespace {

struct Moment {
    const char* name;
    double engine_started_ago;  // seconds since START ENGINE was pressed; negative: not pressed
};

class PauseKeyTest : public ::testing::TestWithParam<Moment> {
protected:
    void frame() {
        driver.frame(static_cast<float>(platform::test::TestWorld::kFrame), {});
        scene.tw.step();
    }
    void tap(Key key) {
        driver.key(key, true);
        driver.key(key, false);
        frame();
    }
    bool pause_panel_seen() {
        const platform::Object& panel = scene.tw.at("/Canvas/PausePanel");
        return panel.active_in_hierarchy() && !platform::ui::RectLayout::scaled_to_nothing(panel) &&
               scene.tw.check_press("/Canvas/PausePanel/Resume");
    }
    content_test::GameplayWorld scene;
    VehicleDriver driver{scene.tw.world()};
};

TEST_P(PauseKeyTest, EscapePausesAndResumesThePassengerLevel) {
    const Moment& m = GetParam();
    scene.tw.runtime().add_system(scene.tw.ui());
    progress::sceneManager::level = 4;
    ASSERT_TRUE(scene.load("scene 1"));
    for (int i = 0; i < 30; ++i) frame();
    if (m.engine_started_ago >= 0) {
        ASSERT_TRUE(scene.tw.press("/EngineCanvas/StartEngine"));
        for (int i = 0; i < static_cast<int>(m.engine_started_ago * 60); ++i) frame();
    }
    auto& time = scene.tw.world().time();
    ASSERT_FLOAT_EQ(time.time_scale, 1);
    tap(Key::escape);
    EXPECT_FLOAT_EQ(time.time_scale, world::PauseScript::kPausedTimeScale);
    EXPECT_FLOAT_EQ(scene.tw.audio().master_volume(), 0);
    EXPECT_TRUE(pause_panel_seen()) << "the pause panel shows";
    tap(Key::escape);
    EXPECT_FLOAT_EQ(time.time_scale, 1);
    EXPECT_FALSE(scene.tw.at("/Canvas/PausePanel").active_self());
    tap(Key::p);
    EXPECT_TRUE(pause_panel_seen()) << "P pauses too";
    ASSERT_TRUE(scene.tw.press("/Canvas/PausePanel/Resume"));
    frame();
    EXPECT_FLOAT_EQ(time.time_scale, 1);

    // An ended level stays ended.
    scene.tw.at("/Canvas/LevelFailed").set_active(true);
    time.time_scale = 0;
    tap(Key::escape);
    EXPECT_FLOAT_EQ(time.time_scale, 0);
    EXPECT_FALSE(scene.tw.at("/Canvas/PausePanel").active_self());
}

INSTANTIATE_TEST_SUITE_P(Passenger4, PauseKeyTest,
                         ::testing::Values(Moment{"BeforeTheEngineStart", -1},
                                           Moment{"JustAfterTheEngineStart", 0.1},
                                           Moment{"WithTheControlsUp", 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::desktop
