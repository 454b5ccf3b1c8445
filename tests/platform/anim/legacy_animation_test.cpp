// LegacyAnimation plays named clips once or looping, poses children on time, and starts its
// default clip by itself.
#include <gtest/gtest.h>

#include "latch.hpp"
#include "platform/anim/legacy_animation.hpp"
#include "platform/anim/register_types.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace platform::anim {
namespace {

// Checks LegacyAnimation on a Gate with two clips: Open turns Bar once through 90 degrees in 1 s,
// and Blink loops, scaling Lamp from 1 to 3 in 0.4 s. Blink is the default clip and starts without
// a call; the tests then play a clip by name, let time pass and read the children's poses. Each
// clip moves its own child, so the other child shows whether the clip that was replaced left its
// pose alone. Latch counts the event at the end of Open.
constexpr const char* kLegacyScene = R"({ "format": 1, "objects": [
    { "name": "Gate", "components": [
        { "type": "Latch" },
        { "type": "LegacyAnimation", "clip": "Blink", "play_automatically": true, "clips": [
            { "name": "Open", "curves": [ { "path": "Bar", "rotation": [ { "time": 0, "value": [0, 0, 0] },
                                                                         { "time": 1, "value": [0, 0, 90] } ] } ],
              "events": [ { "time": 1, "name": "Opened" } ] },
            { "name": "Blink", "loop": true, "length": 0.4, "curves": [ { "path": "Lamp", "scale": [
                { "time": 0, "value": [1, 1, 1] }, { "time": 0.4, "value": [3, 3, 3] } ] } ] } ] } ],
      "children": [ { "name": "Bar" }, { "name": "Lamp" } ] } ] })";

// One clip to play, the seconds to run it, and what must then hold: whether it still plays, Bar's
// angle about z in degrees, and Lamp's scale.
struct PlayCase {
    const char* name;
    const char* clip;
    double seconds;
    bool playing;
    float bar_angle;
    float lamp_scale;
};

class LegacyAnimationTest : public ::testing::TestWithParam<PlayCase> {
protected:
    void SetUp() override {
        register_types(tw.registry());
        tw.registry().add<test::Latch>("Latch");
        ASSERT_TRUE(tw.load(kLegacyScene));
        // This one frame lets Blink start by itself and moves Lamp to 1 + 2 / 0.4 / 60, about
        // 1.083, the scale that the Open cases expect to find held.
        tw.step();
        animation = &tw.component<LegacyAnimation>("/Gate");
    }
    platform::test::TestWorld tw;
    LegacyAnimation* animation = nullptr;
};

TEST_P(LegacyAnimationTest, PlaysTheNamedClipOnTime) {
    const PlayCase& c = GetParam();
    EXPECT_TRUE(animation->is_playing("Blink")) << "the default clip starts by itself";
    animation->play(c.clip);
    // Blink after 0.9 s has made two laps of 0.4 s and is 0.1 s into the third, so Lamp is at 1 +
    // 2 * 0.1 / 0.4 = 1.5, as after 0.1 s.
    tw.step_seconds(c.seconds);
    EXPECT_EQ(animation->is_playing(c.clip), c.playing);
    const Quat bar = tw.at("/Gate/Bar").transform().local_rotation();
    EXPECT_NEAR(angle_degrees(bar, Quat::euler_degrees({0, 0, c.bar_angle})), 0, 0.2f);
    EXPECT_NEAR(tw.at("/Gate/Lamp").transform().local_scale().x, c.lamp_scale, 0.02f);
    const auto& calls = tw.component<test::Latch>("/Gate").calls;
    // Only an Open that has run out has passed its event at 1 s. The string_view makes this a
    // comparison of text, not of pointers.
    EXPECT_EQ(calls.size(), std::string_view(c.clip) == "Open" && !c.playing ? 1u : 0u);
}

// Blink was running for one frame before each case; playing it again restarts it.
INSTANTIATE_TEST_SUITE_P(Clips, LegacyAnimationTest,
                         ::testing::Values(PlayCase{"OpenHalfWay", "Open", 0.5, true, 45, 1 + 2 / 0.4f / 60},
                                           PlayCase{"OpenDone", "Open", 1.5, false, 90, 1 + 2 / 0.4f / 60},
                                           PlayCase{"BlinkFirstLap", "Blink", 0.1, true, 0, 1.5f},
                                           PlayCase{"BlinkThirdLap", "Blink", 0.9, true, 0, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LegacyAnimation, StopHoldsThePoseAndUnknownClipsAreReported) {
    platform::test::TestWorld tw;
    register_types(tw.registry());
    tw.registry().add<test::Latch>("Latch");
    ASSERT_TRUE(tw.load(kLegacyScene));
    auto& animation = tw.component<LegacyAnimation>("/Gate");
    // Played before the first frame; Open is still the current clip later on, so the automatic
    // start of Blink does not replace it.
    animation.play("Open");
    tw.step_seconds(0.25);
    animation.stop();
    const Quat held = tw.at("/Gate/Bar").transform().local_rotation();
    tw.step_seconds(0.5);
    EXPECT_FALSE(animation.is_playing());
    // Exact equality is right here, since nothing may write to Bar once the clip is stopped.
    EXPECT_EQ(tw.at("/Gate/Bar").transform().local_rotation(), held);

    platform::test::LogCapture log;
    // A name that is not found is logged and leaves the current clip as it was. The capture has to
    // exist before this call to catch the message.
    animation.play("Close");
    EXPECT_FALSE(animation.is_playing());
    EXPECT_EQ(animation.current_clip(), "Open");
    EXPECT_EQ(log.count_containing("no animation clip \"Close\""), 1u);
    ASSERT_NE(animation.clip("Open"), nullptr);
    // clip() gives access to the component's own clip, so the change counts from the next play.
    // After 1.5 s a clip of 1 s would have stopped if it did not loop.
    animation.clip("Open")->loop = true;
    animation.play("Open");
    tw.step_seconds(1.5);
    EXPECT_TRUE(animation.is_playing("Open")) << "a clip made to loop goes round";
}

}  // namespace
}  // namespace platform::anim
