// The passenger count-down as the passenger scene carries it: each level has its own, counting
// into the corner display; when it passes 0 before the drop-off the time-over panel, waiting at
// scale 0, takes the screen and stops the game, and its buttons take presses only then.
#include <gtest/gtest.h>

#include "gameplay_scene.hpp"
#include "level/drop.hpp"
#include "level/level_timer.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"

namespace content_test {
namespace {

struct CountDownCase {
    int level;
    bool dropping;  // the drop-off has begun
};

TEST(PassengerCountDown, RunsOutIntoTheTimeOverPanelUnlessTheDropOffHasBegun) {
    for (const CountDownCase c :
         {CountDownCase{1, false}, CountDownCase{20, false}, CountDownCase{3, true}}) {
        SCOPED_TRACE(c.level);
        GameplayWorld scene;
        scene.tw.runtime().add_system(scene.tw.ui());
        progress::sceneManager::level = c.level;
        ASSERT_TRUE(scene.load("scene 1"));
        scene.tw.step_seconds(0.25);
        auto& timer =
            scene.tw.component<level::Coundowntimer>("/allLevels/L" + std::to_string(c.level) + "/Countdown");
        EXPECT_GE(2 * (timer.totaltime + 1), 200) << "minutes to reach the drop-off";
        const platform::Object& over = scene.tw.at("/Canvas/overtimer");
        EXPECT_TRUE(over.active_in_hierarchy()) << "kept active to be found by name";
        EXPECT_FALSE(scene.tw.check_press("/Canvas/overtimer/Replay")) << "not pressable at scale 0";

        timer.totaltime = 1;  // two more steps of 2 s
        level::drop::drop1 = c.dropping;
        scene.tw.step_seconds(2.1);
        EXPECT_EQ(scene.tw.component<platform::ui::Text>("/Canvas/TimeLeft/Value").text, "0");
        EXPECT_EQ(over.transform().local_scale().x, 0);
        scene.tw.step_seconds(2.0);
        EXPECT_EQ(timer.totaltime, -1);
        if (c.dropping) {
            EXPECT_EQ(over.transform().local_scale().x, 0);
            EXPECT_FLOAT_EQ(scene.tw.world().time().time_scale, 1);
            continue;
        }
        EXPECT_EQ(over.transform().local_scale().x, 1);
        EXPECT_FLOAT_EQ(scene.tw.world().time().time_scale, 0);
        EXPECT_FLOAT_EQ(scene.tw.audio().master_volume(), 0);
        for (const char* button : {"/Canvas/overtimer/Replay", "/Canvas/overtimer/Home"}) {
            const auto check = scene.tw.check_press(button);
            EXPECT_TRUE(check) << button << ": " << check.reason;
        }
    }
}

}  // namespace
}  // namespace content_test
