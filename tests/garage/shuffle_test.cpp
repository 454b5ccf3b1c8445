// The opponent roulette: it ends on one filled portrait (the first, as the hand-overs leave
// it), goes round the portraits the list really has, starts nothing on an empty list, and
// with zero durations or a stopped game every wait still lasts a frame and nothing piles up.
#include <gtest/gtest.h>

#include <vector>

#include "garage/shuffle_characters.hpp"
#include "garage_fixture.hpp"
#include "platform/ui/image.hpp"

namespace garage::test {
namespace {

struct Durations {
    float min;
    float max;
    float change;
};

std::string lobby(int portraits, Durations d) {
    std::string images, refs;
    for (int k = 0; k < portraits; ++k) {
        images += fmt::format(R"({}{{ "name": "P{}", "components": [ {{ "type": "Image", "fill_method": 1,
            "fill_amount": 0 }} ] }})",
                              k ? "," : "", k);
        refs += fmt::format(R"({}"/Lobby/P{}#Image")", k ? "," : "", k);
    }
    return fmt::format(R"({{ "format": 1, "objects": [ {{ "name": "Lobby", "active": false, "components": [
        {{ "type": "ShuffleCharacters", "playerImages": [{}], "minDuration": {}, "maxDuration": {},
           "spriteChangeDuration": {} }} ], "children": [ {} ] }} ] }})",
                       refs, d.min, d.max, d.change, images);
}

class ShuffleTest : public GarageTest {
protected:
    void open(int portraits, Durations d) {
        ASSERT_TRUE(tw.load(lobby(portraits, d), "selection_scene"));
        tw.step();
        tw.at("/Lobby").set_active(true);  // the panel is shown
    }
    long count_of(int portraits, float fill) {
        const auto all = fills(portraits);
        return std::count(all.begin(), all.end(), fill);
    }
    std::vector<float> fills(int portraits) {
        std::vector<float> out;
        for (int k = 0; k < portraits; ++k)
            out.push_back(tw.component<platform::ui::Image>(fmt::format("/Lobby/P{}", k)).fill_amount);
        return out;
    }
};

TEST_F(ShuffleTest, DrawEndsOnTheFirstPortraitFilledAndTheRouletteStops) {
    open(7, {1.0f, 1.0f, 0.25f});
    tw.step_seconds(0.9);
    EXPECT_EQ(count_of(7, 1.0f), 0) << "no portrait is full while it turns";
    // The draw at 1 s, then the hand-over that was running finishes.
    tw.step_seconds(0.5);
    const auto settled = fills(7);
    EXPECT_EQ(std::count(settled.begin(), settled.end(), 1.0f), 1);
    EXPECT_EQ(settled[0], 1.0f);
    tw.step_seconds(1.0);
    EXPECT_EQ(fills(7), settled) << "no hand-over starts after the draw";
    EXPECT_EQ(tw.world().scheduler().count(), 0u);
}

TEST_F(ShuffleTest, DrawDuringTheFirstPortraitsOwnHandOverStillEndsWithItFull) {
    // Hand-overs of 0.25 s: at 1.6 s the last portrait is handing over to the first (filling
    // it), at 1.85 s the first is draining again. The running hand-over carries on with the
    // other portrait but leaves the drawn one full.
    for (float draw : {1.6f, 1.85f}) {
        open(7, {draw, draw, 0.25f});
        tw.step_seconds(draw + 0.5);
        const auto settled = fills(7);
        EXPECT_EQ(count_of(7, 1.0f), 1) << draw;
        EXPECT_EQ(settled[0], 1.0f) << draw;
        EXPECT_GT(draw < 1.75f ? settled[6] : settled[1], 0.0f) << "the other portrait went on";
    }
}

TEST_F(ShuffleTest, RouletteGoesRoundThePortraitsTheListHas) {
    // Hand-overs start at 0, 0.1 and 0.2 s: the third portrait hands over to the first.
    open(3, {10, 10, 0.1f});
    tw.step_seconds(0.22);
    const auto before = fills(3);
    tw.step_seconds(0.05);
    const auto after = fills(3);
    EXPECT_GT(after[0], before[0]) << "the first fills again";
    EXPECT_LT(after[2], before[2]) << "the last drains";
    EXPECT_EQ(after[1], before[1]) << "the second is left as its drain ended";

    // A single portrait hands over to itself.
    open(1, {10, 10, 0.1f});
    tw.step_seconds(0.5);
    EXPECT_GE(fills(1)[0], 0.0f);
    EXPECT_LE(fills(1)[0], 1.0f);
}

TEST_F(ShuffleTest, EmptyListStartsNothing) {
    open(0, {0, 0, 0});
    tw.step(3);
    EXPECT_EQ(tw.world().scheduler().count(), 0u);
    EXPECT_EQ(tw.component<ShuffleCharacters>("/Lobby").fillSetup, 0u);
}

TEST_F(ShuffleTest, ZeroDurationsAndAStoppedGameNeitherHangNorPileUp) {
    // Zero durations: every wait is one frame; the draw comes on the next frame and nothing is
    // full, since no hand-over lasts long enough to write a fill.
    open(7, {0, 0, 0});
    tw.step(100);
    EXPECT_EQ(count_of(7, 0.0f), 7);
    EXPECT_LE(tw.world().scheduler().count(), 1u) << "only the roulette, if anything, is left";

    // A stopped game: running hand-overs stand still and no more are started.
    open(7, {5, 5, 0.2f});
    tw.step(6);
    tw.world().time().time_scale = 0;
    const std::size_t running = tw.world().scheduler().count();
    tw.step(200);
    EXPECT_EQ(tw.world().scheduler().count(), running);
    tw.world().time().time_scale = 1;
    tw.step_seconds(6);
    const auto settled = fills(7);
    EXPECT_EQ(std::count(settled.begin(), settled.end(), 1.0f), 1);
}

}  // namespace
}  // namespace garage::test
