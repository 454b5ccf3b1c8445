// Gameplay scene loading: build a scene of the build list from its file (every level root, the
// buses, the interface) and make it the world's scene, creation hooks included, as the game
// does when the hub launches a level. The teardown is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/scene_world.hpp"
#include "platform/core/scene_list.hpp"

namespace {

void BM_LoadGameplayScene(benchmark::State& state, const char* scene) {
    const auto list = platform::SceneList::load(std::filesystem::path(BUSGAME_CONTENT_DIR) / "build.json");
    const platform::SceneEntry* entry = list ? list->by_name(scene) : nullptr;
    if (!entry) {
        state.SkipWithError("the scene is not in the build list");
        return;
    }
    const platform::SceneEntry chosen = *entry;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<app::SceneWorld>(*list);
        state.ResumeTiming();
        if (!world->load(chosen)) {
            state.SkipWithError("the scene did not load");
            break;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(chosen.file) / 1024) + " KiB of JSON");
}
// The three largest: City Parking and Night Parking (36 levels each) and the passenger scene.
BENCHMARK_CAPTURE(BM_LoadGameplayScene, parkingmood, "parkingmood")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameplayScene, parkingmood_2, "parkingmood 2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameplayScene, scene_1, "scene 1")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
