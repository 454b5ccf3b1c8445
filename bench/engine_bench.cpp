// Engine dispatch: the per-frame cost of calling component hooks, and look-ups by name and tag.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "platform/core/clock.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/world.hpp"

namespace {

using namespace platform;

// The counter gives each update() call an observable effect, so the measured time is almost all
// dispatch.
struct Ticker : Component {
    int ticks = 0;
    void update() override { ++ticks; }
};

// Overrides no hook, so a frame has nothing of its own to call on it.
struct Idle : Component {
    int value = 0;
};

// update() of N components: the dispatch loop alone.
void BM_UpdateDispatch(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.create_object(fmt::format("o{}", i)).add_component<Ticker>();
    // This benchmark calls run_update() directly, without a Runtime, so pending starts are flushed
    // here, outside the timed loop.
    world.flush_starts();
    for (auto _ : state) world.run_update();
    state.SetItemsProcessed(state.iterations() * n);
    // The rate is n times the iterations over the elapsed time, and kInvert turns it into seconds
    // per call: 10,000 components in 20 us give 2e-9, printed as 2n.
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10'000);

// A whole frame with N updating components (time, fixed steps, update, sequences, end of frame).
void BM_FrameStep(benchmark::State& state) {
    World world;
    FakeClock clock;
    Runtime runtime(world, clock);
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.create_object(fmt::format("o{}", i)).add_component<Ticker>();
    for (auto _ : state) {
        // The fake clock moves only when told to, so each iteration supplies its own 60th of a
        // second.
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameStep)->Arg(10'000);

// A frame with one updating component among N that override nothing: they must cost nothing.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    World world;
    FakeClock clock;
    Runtime runtime(world, clock);
    world.create_object("ticker").add_component<Ticker>();
    // With argument 0 only the ticker remains; that run is the baseline to compare the 10,000 idle
    // components against.
    for (int i = 0; i < state.range(0); ++i)
        world.create_object(fmt::format("idle{}", i)).add_component<Idle>();
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(10'000);

void BM_FindByName(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    // Names are formatted and kept before timing, so the loop pays for the look-up and not for
    // building strings.
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        names.push_back(fmt::format("object{}", i));
        world.create_object(names.back()).set_tag(fmt::format("tag{}", i % 100));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.find(names[i]));
        // 7919 is prime and shares no factor with 100 or 10,000, so every name is visited once
        // before any repeats, in scattered order: for 100 names 0, 19, 38.
        i = (i + 7919) % names.size();
    }
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(10'000);

void BM_FindWithTag(benchmark::State& state) {
    World world;
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::string> tags;
    for (int i = 0; i < 100; ++i) tags.push_back(fmt::format("tag{}", i));
    // Tags repeat every 100 objects: argument 100 gives one object per tag, 10,000 gives 100. A
    // smaller argument would leave some tags without an object.
    for (int i = 0; i < n; ++i) world.create_object("o").set_tag(tags[static_cast<std::size_t>(i % 100)]);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.find_with_tag(tags[i]));
        i = (i + 1) % tags.size();
    }
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(10'000);

}  // namespace

BENCHMARK_MAIN();
