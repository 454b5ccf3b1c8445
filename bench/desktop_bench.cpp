// The desktop renderer's CPU side on the busiest gameplay scene of the content: building a
// frame's draw list (culling, material batches, lights, particle quads) and the draw calls the
// frame then takes. Every gameplay scene is loaded and run for two seconds of game time (so its
// level is set up); the one with the most draw calls is measured.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/render_quality.hpp"
#include "app/game.hpp"
#include "platform/core/log.hpp"

namespace {

struct Busiest {
    std::unique_ptr<app::Game> game;
    platform::FakeClock clock;
    std::string scene;
    int draw_calls = 0;

    Busiest() {
        platform::log::set_level(platform::log::Level::error);
        app::Options options;
        options.headless = true;
        options.content_dir = BUSGAME_CONTENT_DIR;
        options.data_dir = std::filesystem::temp_directory_path() / "busgame-desktop-bench";
        std::filesystem::remove_all(options.data_dir);
        game = app::Game::create(options, clock);
        app::desktop::DrawList list;
        std::string best;
        for (std::size_t i = 0; i < game->world().scene_list().size(); ++i) {
            const platform::SceneEntry entry = *game->world().scene_list().by_index(static_cast<int>(i));
            if (!run(entry)) continue;
            list.build(game->world(), 16.0f / 9.0f);
            if (list.draw_calls() > draw_calls) draw_calls = list.draw_calls(), best = entry.name;
        }
        scene = best;
        if (!best.empty()) run(*game->world().scene_list().by_name(best));
    }
    bool run(const platform::SceneEntry& entry) {
        if (!game->world().load_scene_now(entry)) return false;
        for (int f = 0; f < 120; ++f) {
            clock.advance(1.0 / 60.0);
            game->runtime().frame();
        }
        return game->world().active_scene_name() == entry.name;
    }
};

void BM_DrawListBusiestLevel(benchmark::State& state) {
    static Busiest busiest;
    if (busiest.scene.empty()) {
        state.SkipWithError("no gameplay scene draws anything");
        return;
    }
    app::desktop::DrawList list;
    // At the costliest quality: the shadow casters are gathered too.
    const auto& high = app::desktop::quality_preset(platform::render::RenderQuality::high);
    for (auto _ : state) {
        list.build(busiest.game->world(), 16.0f / 9.0f,
                   {high.shadow_map_size, high.shadow_radius, high.shadow_casters});
        benchmark::DoNotOptimize(list.draw_calls());
    }
    state.counters["draw_calls"] = list.draw_calls();
    state.counters["batches"] = list.batch_count();
    state.SetLabel(busiest.scene);
}
BENCHMARK(BM_DrawListBusiestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
