// Animator parameters select states; the state's clip moves a child to its keyframe values at
// the right times; triggers play their state out; events reach operations and listeners.
#include <gtest/gtest.h>

#include <functional>

#include "latch.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/register_types.hpp"
#include "support/test_world.hpp"

namespace platform::anim {
namespace {

// Checks an Animator by loading a small scene in which Ped carries the component and its child Arm
// is what the clips move. Each test sets parameters, runs a known number of frames of 1/60 s and
// compares the state's name and Arm's local pose with values worked out from the keyframes. The
// order of the states matters: Sit and Run stand before Walk and win while walk is still true, and
// Idle, which has no condition, comes last as the fallback. An event's name must match an
// operation that Latch describes, and listeners hear it as well.
constexpr const char* kScene = R"({ "format": 1, "objects": [
    { "name": "Ped", "components": [
        { "type": "Latch" },
        { "type": "Animator", "bools": ["walk", "sit"], "floats": ["speed"], "triggers": ["wave"],
          "states": [
            { "name": "Wave", "when": [ { "parameter": "wave" } ], "clip": { "name": "Wave",
              "curves": [ { "path": "Arm", "rotation": [ { "time": 0, "value": [0, 0, 0] },
                                                         { "time": 0.5, "value": [0, 0, 90] } ] } ],
              "events": [ { "time": 0.5, "name": "Waved" } ] } },
            { "name": "Sit", "when": [ { "parameter": "sit" } ], "clip": { "name": "Sit",
              "curves": [ { "path": "Arm", "position": [ { "time": 0, "value": [0, 0, 0] },
                                                         { "time": 1, "value": [0, -1, 0] } ] } ] } },
            { "name": "Run", "when": [ { "parameter": "speed", "greater": 3 } ], "clip": { "name": "Run",
              "loop": true, "curves": [ { "path": "Arm", "position": [ { "time": 0, "value": [0, 0, 0] },
                                                                       { "time": 0.5, "value": [0, 0, 4] } ] } ] } },
            { "name": "Walk", "when": [ { "parameter": "walk" } ], "clip": { "name": "Walk", "loop": true,
              "curves": [ { "path": "Arm", "position": [ { "time": 0, "value": [0, 0, 0] },
                                                         { "time": 1, "value": [0, 0, 2] } ] } ] } },
            { "name": "Idle", "clip": { "name": "Idle",
              "curves": [ { "path": "Arm", "position": [ { "time": 0, "value": [0, 0, 0] } ] } ] } } ] } ],
      "children": [ { "name": "Arm" } ] } ] })";

class AnimatorTest : public ::testing::Test {
protected:
    // The component types must be registered before the load, because the scene names them as
    // strings. The single frame at the end leaves the animator settled in Idle, so each test
    // starts from the same state.
    void SetUp() override {
        register_types(tw.registry());
        tw.registry().add<test::Latch>("Latch");
        ASSERT_TRUE(tw.load(kScene));
        animator = &tw.component<Animator>("/Ped");
        // Clip name and event name are joined, so the Waved event of the Wave clip is recorded as
        // "Wave.Waved" and a test can tell which clip sent it.
        animator->on_event([this](const AnimationClip& clip, const ClipEvent& e) {
            heard.push_back(clip.name + "." + e.name);
        });
        tw.step();
    }
    Vec3 arm() { return tw.at("/Ped/Arm").transform().local_position(); }

    platform::test::TestWorld tw;
    // Points into the world held by tw, which owns the component.
    Animator* animator = nullptr;
    std::vector<std::string> heard;
};

// Compares by distance with a tolerance of 0.001, since summed frame times do not land exactly on
// the keyed values; the message prints the place that was found.
void expect_near(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(distance(got, want), 0, 1e-3f) << got.x << ", " << got.y << ", " << got.z;
}

TEST_F(AnimatorTest, ParametersSelectClipsThatMoveTheChildOnTime) {
    EXPECT_EQ(animator->current_state(), "Idle");

    // Each step sets parameters, runs frames, and checks the state and the arm's keyframed place.
    struct Step {
        const char* what;
        std::function<void()> set;
        int frames;
        const char* state;
        Vec3 arm;
    };
    // The steps build on each other, as parameters and clip time carry over. Walk moves 2 units in
    // 1 s, so 30 frames give 1, and 60 more reach 1.5 s, which wraps to 0.5 s and gives 1 again.
    // Sit does not loop and stays at -1 after 1.5 s. Run covers 4 units in 0.5 s, so 6 frames give
    // 0.8.
    const Step steps[] = {
        {"walking, half way", [&] { animator->set_bool("walk", true); }, 30, "Walk", {0, 0, 1}},
        {"walking loops", [] {}, 60, "Walk", {0, 0, 1}},
        {"sitting wins over walking", [&] { animator->set_bool("sit", true); }, 30, "Sit", {0, -0.5f, 0}},
        {"sitting holds its last key", [] {}, 60, "Sit", {0, -1, 0}},
        {"standing up walks again from the start",
         [&] { animator->set_bool("sit", false); },
         15,
         "Walk",
         {0, 0, 0.5f}},
        {"running above a speed", [&] { animator->set_float("speed", 5); }, 6, "Run", {0, 0, 0.8f}},
        {"slow again", [&] { animator->set_float("speed", 1); }, 45, "Walk", {0, 0, 1.5f}},
        {"nothing to do", [&] { animator->set_bool("walk", false); }, 1, "Idle", {0, 0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.set();
        tw.step(s.frames);
        EXPECT_EQ(animator->current_state(), s.state);
        expect_near(arm(), s.arm);
    }
    EXPECT_TRUE(animator->get_bool("sit") == false && animator->get_float("speed") == 1);
}

// Walk is set as well, so the animator has another state to go to at once if the trigger, already
// used up, did not hold Wave until its clip ends.
TEST_F(AnimatorTest, TriggerPlaysItsStateOutAndFiresItsEventOnce) {
    animator->set_bool("walk", true);
    animator->set_trigger("wave");
    tw.step();
    EXPECT_EQ(animator->current_state(), "Wave");
    EXPECT_FALSE(animator->get_bool("wave")) << "entering the state uses the trigger up";
    // With the frame above this makes 15 frames, or 0.25 s: half of the 0.5 s turn to 90 degrees,
    // hence 45.
    tw.step(14);  // a quarter second in: still waving, arm half raised
    EXPECT_EQ(animator->current_state(), "Wave");
    const Quat arm_rotation = tw.at("/Ped/Arm").transform().local_rotation();
    EXPECT_NEAR(angle_degrees(arm_rotation, Quat::euler_degrees({0, 0, 45})), 0, 0.1f);
    EXPECT_TRUE(tw.component<test::Latch>("/Ped").calls.empty());

    // 31 frames in all, one past the 30 that make 0.5 s, so the event at the clip's very end must
    // have fired.
    tw.step(16);  // past the end at 0.5 s
    EXPECT_EQ(tw.component<test::Latch>("/Ped").calls, (std::vector<std::string>{"Waved"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Wave.Waved"}));
    tw.step(2);
    EXPECT_EQ(animator->current_state(), "Walk");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimatorTest, UnknownParametersAndDisablingChangeNothing) {
    animator->set_bool("fly", true);
    EXPECT_FALSE(animator->get_bool("fly"));
    EXPECT_EQ(animator->parameter_index("fly"), -1);

    // The index stands in for the name in later calls; -1 is what an unknown name gives, so a
    // known one must be zero or more.
    const int walk = animator->parameter_index("walk");
    ASSERT_GE(walk, 0);
    animator->set_bool(walk, true);
    tw.step(30);
    animator->set_enabled(false);
    const Vec3 frozen = arm();
    tw.step(20);
    expect_near(arm(), frozen);
    animator->set_enabled(true);
    // Clip time neither ran on nor restarted while disabled: 6 frames are 0.1 s of Walk, which
    // adds 0.2 to the frozen place.
    tw.step(6);
    expect_near(arm(), frozen + Vec3{0, 0, 0.2f});
}

}  // namespace
}  // namespace platform::anim
