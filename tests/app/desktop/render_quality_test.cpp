// The automatic render quality: it starts high, drops a level while the frames are slower than
// the level's floor, ignores frames without a 3D view, and then stays; a chosen one never moves.
#include <gtest/gtest.h>

#include "app/desktop/render_quality.hpp"

namespace {

using app::desktop::quality_preset;
using app::desktop::QualityGovernor;
using platform::render::RenderQuality;

// Feeds `seconds` of frames at `fps`.
void run(QualityGovernor& g, double fps, double seconds, bool drew_scene = true) {
    for (double t = 0; t < seconds; t += 1 / fps) g.frame(1 / fps, drew_scene);
}

TEST(QualityGovernor, DropsALevelWhileFramesAreSlowThenSettles) {
    // A machine's frame rate at each quality (low, medium, high): dropping a level speeds it up.
    struct Case {
        double fps[3];
        RenderQuality settles_at;
    };
    const Case cases[] = {{{200, 140, 90}, RenderQuality::high},
                          {{90, 45, 15}, RenderQuality::medium},
                          {{40, 20, 10}, RenderQuality::low}};
    for (const Case& c : cases) {
        QualityGovernor g(std::nullopt);
        EXPECT_EQ(g.quality(), RenderQuality::high);
        for (int second = 0; second < 60; ++second) run(g, c.fps[static_cast<int>(g.quality())], 1);
        EXPECT_TRUE(g.settled()) << c.fps[2];
        EXPECT_EQ(g.quality(), c.settles_at) << c.fps[2];
        run(g, 5, 30);
        EXPECT_EQ(g.quality(), c.settles_at) << "settled: slow frames later change nothing";
    }
}

TEST(QualityGovernor, MenusWithoutAViewAndAChosenQualityAreLeftAlone) {
    QualityGovernor automatic(std::nullopt);
    run(automatic, 5, 30, false);
    EXPECT_EQ(automatic.quality(), RenderQuality::high);
    EXPECT_FALSE(automatic.settled());

    automatic.scene_loaded();
    automatic.frame(0.5, true);  // the long frame that loaded the scene
    run(automatic, 120, 20);
    EXPECT_EQ(automatic.quality(), RenderQuality::high) << "a scene's loading frame is not measured";
    EXPECT_TRUE(automatic.settled());

    QualityGovernor chosen(RenderQuality::high);
    run(chosen, 5, 30);
    EXPECT_EQ(chosen.quality(), RenderQuality::high);
    chosen.choose(std::nullopt);
    run(chosen, 5, 30);
    EXPECT_EQ(chosen.quality(), RenderQuality::low) << "automatic again: measured afresh";
}

TEST(QualityPresets, CostRisesWithTheLevel) {
    EXPECT_EQ(quality_preset(RenderQuality::low).shadow_map_size, 0) << "no shadows on low";
    EXPECT_LT(quality_preset(RenderQuality::medium).shadow_map_size,
              quality_preset(RenderQuality::high).shadow_map_size);
    EXPECT_LE(quality_preset(RenderQuality::high).shadow_casters, 100) << "draw calls stay under 300";
}

}  // namespace
