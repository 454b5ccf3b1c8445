// The timed helpers, stepped on the fake clock (real-time waits, so a frozen game does not stop
// them), and the weighted pick of a promoted game.
#include <gtest/gtest.h>

#include "platform/ui/register_types.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "remote/utilities.hpp"
#include "support/test_world.hpp"

namespace remote {
namespace {

using platform::Vec3;
using platform::test::TestWorld;

// GoogleTest builds this fixture anew for each test, so sequences, switches and positions left by
// one test cannot reach the next. /Runner carries the sequences, and the other objects are what
// the helpers move, fill or switch.
class UtilitiesTest : public ::testing::Test {
protected:
    UtilitiesTest() {
        // Must come before the load, because the scene text names Slider and Text components that
        // the loader looks up by type.
        platform::ui::register_types(tw.registry());
        EXPECT_TRUE(tw.load(R"({ "format": 1, "objects": [
            { "name": "Runner" }, { "name": "Mover" }, { "name": "Target", "position": [10, 0, 0] },
            { "name": "Hint", "active": false },
            { "name": "Bar", "components": [ { "type": "Slider", "min_value": 0, "max_value": 100 } ] },
            { "name": "Label", "components": [ { "type": "Text" } ] } ] })"));
        tw.world().time().time_scale = 0;  // every helper waits in real time
    }
    platform::SequenceId run(platform::Sequence s) {
        // Every call adds another Owner to /Runner, so sequences that overlap in one test each
        // have their own owning component.
        return tw.at("/Runner").add_component<Owner>().start_sequence(std::move(s));
    }
    struct Owner final : platform::Component {};
    platform::Ref<platform::Object> ref(const char* path) {
        return platform::Ref<platform::Object>(&tw.at(path));
    }

    TestWorld tw;
};

TEST_F(UtilitiesTest, LerpingEasesOutSnapsAndEnds) {
    struct Case {
        Vec3 start;
        int max_frames;  // it must have snapped within this many frames
    };
    const Case cases[] = {
        {{0, 0, 0}, 120},     // 10 units at speed 5: f grows to 1 within one second
        {{10.03f, 0, 0}, 1},  // already within 0.05: one step, then it snaps
        {{10, 0, 0}, 1},      // a journey of zero length snaps at once
    };
    for (const Case& c : cases) {
        tw.at("/Mover").transform().set_position(c.start);
        tw.at("/Target").transform().set_euler_angles({0, 90, 0});
        const auto id = run(Utilities::Lerping(ref("/Mover"), ref("/Target"), 5, false));
        int frames = 0;
        // The cap of 1000 frames ends the loop for a sequence that never finishes, and the count
        // then fails the max_frames check below. At 60 frames a second, a limit of 120 frames is 2
        // seconds.
        while (tw.world().scheduler().running(id) && frames < 1000) {
            tw.step();
            ++frames;
        }
        EXPECT_LE(frames, c.max_frames) << c.start.x;
        EXPECT_EQ(tw.at("/Mover").transform().position(), (Vec3{10, 0, 0}));
        EXPECT_NEAR(tw.at("/Mover").transform().euler_angles().y, 90, 0.01);
    }
}

TEST_F(UtilitiesTest, LerpingFloatShowsItsValue) {
    auto& bar = tw.component<platform::ui::Slider>("/Bar");
    auto& label = tw.component<platform::ui::Text>("/Label");
    const auto up = run(
        Utilities::Lerping_Float(tw.world().time(), 0, 80, 40, platform::Ref(&bar), platform::Ref(&label)));
    tw.step_seconds(3);
    EXPECT_TRUE(tw.world().scheduler().running(up)) << "it has no end of its own";
    EXPECT_NEAR(bar.value(), 80, 0.01);
    // Still running and holding /Bar, this sequence has to stop before the next one drives the
    // same slider.
    tw.world().scheduler().stop(up);

    run(Utilities::Lerping_Float(tw.world().time(), 30, 10, 40, platform::Ref(&bar), {}));
    tw.step_seconds(1);
    EXPECT_EQ(bar.value(), 30) << "an end below the start keeps the start";

    // This call leaves the slider empty and the one above leaves out the label, so either target
    // may be missing.
    const auto same = run(Utilities::Lerping_Float(tw.world().time(), 7, 7, 1, {}, platform::Ref(&label)));
    tw.step(2);
    EXPECT_FALSE(tw.world().scheduler().running(same)) << "zero length: shows the end and finishes";
    EXPECT_EQ(label.text, "7");
}

TEST_F(UtilitiesTest, SwitchesAndCallsHappenOnTimeWhileFrozen) {
    int calls = 0;
    // Both timers start at 0. /Hint goes on at 1 s and off at 1 + 2 = 3 s, and the callback runs
    // at 1.5 s. The steps add up to checks at 0.9, 1.1, 1.6 and 3.1 s, about six frames clear of
    // the nearest switch.
    run(Utilities::TurnOn_Obejct_For_A_While(ref("/Hint"), 1, 2));
    run(Utilities::Call_A_Funtion_After_A_Delay([&] { ++calls; }, 1.5f));
    const auto none = run(Utilities::Call_A_Funtion_After_A_Delay({}, 0.5f));
    tw.step_seconds(0.9);
    EXPECT_FALSE(tw.at("/Hint").active_self());
    tw.step_seconds(0.2);
    EXPECT_TRUE(tw.at("/Hint").active_self());
    EXPECT_FALSE(tw.world().scheduler().running(none)) << "no callback: it waits and does nothing";
    tw.step_seconds(0.5);
    EXPECT_EQ(calls, 1);
    tw.step_seconds(1.5);
    EXPECT_FALSE(tw.at("/Hint").active_self());
    // These two run side by side from the same moment: on at 0.5 s, off at 1 s, checked at 0.6 and
    // 1.1 s.
    run(Utilities::TurnOn_Obejct_After_A_While(ref("/Hint"), 0.5f));
    run(Utilities::TurnOff_Obejct_After_A_While(ref("/Hint"), 1));
    tw.step_seconds(0.6);
    EXPECT_TRUE(tw.at("/Hint").active_self());
    tw.step_seconds(0.5);
    EXPECT_FALSE(tw.at("/Hint").active_self());
}

TEST(WeightedPick, FirstEntryWhoseRunningSumReachesTheDraw) {
    std::vector<ads::Game_Cross_Promotion_Data> games(4);
    const float weights[] = {10, 30, 60, 0};
    for (std::size_t i = 0; i < games.size(); ++i) games[i].promotionFrequency = weights[i];
    struct Case {
        double draw;
        std::size_t picked;
    };
    // The running sums are 10, 40, 100, 100. A draw equal to a sum still picks that entry, so 40
    // gives index 1 and 40.5 gives index 2. A draw past the total, such as 100.5, falls to the
    // last entry.
    for (const Case& c : {Case{0, 0}, Case{10, 0}, Case{10.001, 1}, Case{40, 1}, Case{40.5, 2}, Case{100, 2},
                          Case{100.5, 3}}) {
        // Comparing addresses shows that the result points into the caller's vector, so it is
        // valid only while that vector is.
        EXPECT_EQ(Utilities::pick_by_weight(games, c.draw), &games[c.picked]) << c.draw;
    }
    EXPECT_EQ(Utilities::Get_An_Ad_Based_On_Probablity({}), nullptr);
    // The sum already reaches 100 at index 2, so a draw within the total cannot get to the zero
    // weight at index 3.
    for (int i = 0; i < 200; ++i) EXPECT_NE(Utilities::Get_An_Ad_Based_On_Probablity(games), &games[3]);
    std::vector<ads::Game_Cross_Promotion_Data> none(2);
    none[1].promotionFrequency = -5;  // a negative weight counts as nothing
    EXPECT_EQ(Utilities::Get_An_Ad_Based_On_Probablity(none), &none[0]);
}

}  // namespace
}  // namespace remote
