// The garage: loading its scene (six buses on the stage, the carousel and customisation
// panels) as the game does when a panel's Garage button is pressed, and one carousel step
// (a store read and the stage's objects shown and hidden). The teardown is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/scene_world.hpp"
#include "garage/player_scroller.hpp"
#include "platform/core/scene_list.hpp"

namespace {

constexpr const char* kGarage = "busselection";

std::optional<platform::SceneList> build_list() {
    return platform::SceneList::load(std::filesystem::path(BUSGAME_CONTENT_DIR) / "build.json");
}

void BM_LoadGarageScene(benchmark::State& state) {
    const auto list = build_list();
    const platform::SceneEntry* entry = list ? list->by_name(kGarage) : nullptr;
    if (!entry) {
        state.SkipWithError("the garage is not in the build list");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<app::SceneWorld>(*list);
        state.ResumeTiming();
        if (!world->load(*entry)) {
            state.SkipWithError("the garage did not load");
            break;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGarageScene)->Unit(benchmark::kMillisecond);

void BM_CarouselStep(benchmark::State& state) {
    const auto list = build_list();
    const platform::SceneEntry* entry = list ? list->by_name(kGarage) : nullptr;
    auto world = entry ? std::make_unique<app::SceneWorld>(*list) : nullptr;
    auto* garage =
        world && world->load(*entry) ? world->world().find_object_of_type<garage::PlayerScroller>() : nullptr;
    if (!garage) {
        state.SkipWithError("no garage to step through");
        return;
    }
    // Once round first, so that every bus has been shown (and created) before timing.
    for (int k = 0; k < 6; ++k) garage->ChangePlayerCar_Next();
    for (auto _ : state) garage->ChangePlayerCar_Next();
}
BENCHMARK(BM_CarouselStep);

}  // namespace

BENCHMARK_MAIN();
