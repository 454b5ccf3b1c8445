// Headless self-play: the whole default headless run (the menu tour: home screen, garage,
// mode hub, one level of every mode driven by the autopilot, back home) on the fake clock, as
// `busgame --headless` plays it, from a fresh save store each time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game.hpp"
#include "app/headless_run.hpp"
#include "app/menu_tour.hpp"
#include "app/options.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"

namespace {

constexpr std::uint64_t kFrameCap = 60 * 60 * 30;  // the headless run's own cap

void BM_HeadlessTour(benchmark::State& state) {
    platform::log::set_level(platform::log::Level::error);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("busgame-selfplay-bench-" + std::to_string(getpid()));
    std::uint64_t frames = 0;
    int completed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        app::Options options;
        options.headless = true;
        options.data_dir = data;
        options.content_dir = BUSGAME_CONTENT_DIR;
        state.ResumeTiming();

        platform::FakeClock clock;
        auto game = app::Game::create(options, clock);
        if (!game) {
            state.SkipWithError("the game cannot be built");
            break;
        }
        app::MenuTour tour(game->world(), game->ui(), app::autopilot::tour_plan());
        std::uint64_t i = 0;
        for (; i < kFrameCap && !tour.finished(); ++i) {
            clock.advance(1.0 / 60.0);
            game->runtime().frame();
            tour.frame();
        }
        frames = i;
        completed = tour.levels_completed();
    }
    std::filesystem::remove_all(data);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["levels_completed"] = completed;
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessTour)->Unit(benchmark::kMillisecond)->Iterations(1);

// The frames of a --play plan alone, without building the game: the native side of the
// browser's game-logic figure (`scripts/web_play PLAN 1` plays the same frames in the page).
void BM_PlayPlan(benchmark::State& state, const char* plan_text) {
    platform::log::set_level(platform::log::Level::error);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("busgame-play-bench-" + std::to_string(getpid()));
    std::uint64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        app::Options options;
        options.headless = true;
        options.play = plan_text;
        options.seed = 1;  // the page is given ?seed=1: the same choices, the same frames
        options.data_dir = data;
        options.content_dir = BUSGAME_CONTENT_DIR;
        std::string error;
        auto plan = app::autopilot::parse_play(options.play, error);
        platform::FakeClock clock;
        auto game = app::Game::create(options, clock);
        if (!plan || !game) {
            state.SkipWithError("the game or the plan cannot be built");
            break;
        }
        app::HeadlessRun run(*game, clock, options, std::move(*plan));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        while (run.frame()) {
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames = run.frames();
        if (run.finish() != EXIT_SUCCESS) state.SkipWithError("a level was not won");
    }
    std::filesystem::remove_all(data);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["us_per_frame"] =
        1e6 * seconds / (static_cast<double>(frames) * static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(BM_PlayPlan, city_1_10, "city:1-10")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
