// Scene loading: parse a scene file of N objects, build and commit it, then tear it down; and
// unloading: leaving a scene of N root objects for an empty one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/type_registration.hpp"
#include "game_statics.hpp"
#include "generated_scene.hpp"
#include "platform/core/world.hpp"
#include "platform/reflect/scene_loader.hpp"

namespace {

using namespace platform;
using bench::make_scene;
using bench::Marker;

void BM_LoadScene(benchmark::State& state) {
    TypeRegistry registry;
    registry.add<Marker>("Marker");
    SceneLoader loader(registry);
    const std::string text = make_scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        auto roots = loader.build_text(*world, text, "bench");
        if (!roots) {
            state.SkipWithError("scene did not load");
            break;
        }
        world->commit_staged(*roots);
        benchmark::DoNotOptimize(world->find("o5"));
        state.PauseTiming();
        world.reset();  // teardown is not part of the load
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB of JSON");
}
BENCHMARK(BM_LoadScene)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The mode hub: every mode panel with a button per level, the level screens and the members.
void BM_LoadHubScene(benchmark::State& state) {
    TypeRegistry registry;
    app::register_all_types(registry);
    SceneLoader loader(registry);
    const auto file = std::filesystem::path(BUSGAME_CONTENT_DIR) / "scenes" / "selection_scene.json";
    for (auto _ : state) {
        auto world = std::make_unique<World>();
        auto roots = loader.build_file(*world, file);
        if (!roots) {
            state.SkipWithError("hub scene did not load");
            break;
        }
        world->commit_staged(*roots);
        state.PauseTiming();
        world.reset();
        game::reset_statics();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadHubScene)->Unit(benchmark::kMillisecond);

// Leaving a scene of N root objects, each with a component, for an empty scene: every root is
// queued for destruction, disabled, destroyed and unindexed.
void BM_UnloadScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    SceneList scenes;
    scenes.add("big", "big.json");
    scenes.add("empty", "empty.json");
    world.set_scene_list(scenes);
    world.set_scene_builder([n](World& w, const SceneEntry& entry) -> std::optional<std::vector<Object*>> {
        std::vector<Object*> roots;
        if (entry.name == "empty") return roots;
        roots.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            Object& o = w.create_staged(fmt::format("o{}", i));
            o.add_component<Marker>().speed = 1.5f;
            roots.push_back(&o);
        }
        return roots;
    });
    for (auto _ : state) {
        state.PauseTiming();
        world.load_scene_now(*world.scene_list().by_name("big"));
        world.flush_starts();  // the scene has played its first frame
        state.ResumeTiming();
        world.load_scene_now(*world.scene_list().by_name("empty"));
        benchmark::DoNotOptimize(world.object_count());
    }
}
BENCHMARK(BM_UnloadScene)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
