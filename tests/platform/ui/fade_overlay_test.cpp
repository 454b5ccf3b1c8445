// The screen fade: each showing darkens the screen, holds, clears it again and hides the
// overlay, on real time, so it also runs out while the game stands frozen.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/fade_overlay.hpp"
#include "ui_fixture.hpp"

namespace platform::ui::test {
namespace {

constexpr const char* kFadeScene = R"({ "format": 1, "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Fade", "active": false, "components": [
        { "type": "CanvasGroup", "alpha": 0, "blocks_raycasts": false },
        { "type": "Image", "color": [0, 0, 0, 1], "raycast_target": false },
        { "type": "FadeOverlay", "fade_in": 0.3, "hold": 0.2, "fade_out": 0.5 } ] } ] } ] })";

struct FadeCase {
    float time_scale;  // the game's while the fade plays
};

class FadeOverlayTest : public UiTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeOverlayTest, DarkensHoldsClearsAndHidesItselfEachTimeItIsShown) {
    ASSERT_TRUE(tw.load(kFadeScene));
    tw.step();
    tw.world().time().time_scale = GetParam().time_scale;
    Object& fade = tw.at("/Canvas/Fade");
    const auto& group = tw.component<CanvasGroup>("/Canvas/Fade");
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        fade.set_active(true);
        tw.step_seconds(0.15);
        EXPECT_GT(group.alpha(), 0.2f) << "darkening";
        EXPECT_LT(group.alpha(), 0.8f);
        tw.step_seconds(0.25);
        EXPECT_FLOAT_EQ(group.alpha(), 1) << "fully dark, held";
        tw.step_seconds(0.35);
        EXPECT_GT(group.alpha(), 0.2f) << "clearing";
        EXPECT_LT(group.alpha(), 0.8f);
        EXPECT_TRUE(fade.active_self());
        tw.step_seconds(0.3);
        EXPECT_FALSE(fade.active_self()) << "gone by itself";
        EXPECT_FLOAT_EQ(group.alpha(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FadeOverlayTest, ::testing::Values(FadeCase{1}, FadeCase{0}),
                         [](const auto& info) { return info.param.time_scale > 0 ? "Running" : "Frozen"; });

}  // namespace
}  // namespace platform::ui::test
