// Per-frame costs of the render model and the town's traffic:
//  - a rain system of 2000 live particles simulated for one frame (target: under 50 us);
//  - gathering the frame's statistics and material batches over 500 renderers (under 50 us);
//  - one frame of 200 traffic agents walking a looped path (under 100 us).
#include <benchmark/benchmark.h>

#include "platform/core/clock.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/world.hpp"
#include "platform/paths/traffic_agent.hpp"
#include "platform/paths/waypoint_path.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_model.hpp"
#include "platform/render/render_stats.hpp"

namespace {

using namespace platform;

// Times three workloads, each in a fresh world that Town wires to the render model and a
// hand-stepped clock. Setup happens before the timed loop. Rain and statistics are called
// directly, so their figures exclude the rest of a frame, while traffic is reached only through
// Town::frame.
struct Town {
    render::RenderModel render;
    World world;
    FakeClock clock;
    // Declared after world and clock because it is built from both; members are also destroyed in
    // reverse, so it goes first.
    Runtime runtime{world, clock};

    Town() { render.install(world.services()); }
    void frame() {
        // Advance before running the frame, so that the frame sees a 1/60 s step.
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
};

void BM_RainFrame(benchmark::State& state) {
    Town town;
    auto& rain = town.world.create_object("Rain").add_component<render::ParticleSystem>();
    rain.set_max_particles(2000);
    rain.emission_rate = 1000;
    rain.lifetime = 2;
    // 240 steps are 4 s, twice the lifetime, so emission and expiry have settled near 1000 * 2 =
    // 2000 particles before timing.
    for (int i = 0; i < 240; ++i) rain.simulate(1.0f / 60.0f);
    for (auto _ : state) rain.simulate(1.0f / 60.0f);
    state.counters["particles"] = static_cast<double>(rain.particle_count());
}
BENCHMARK(BM_RainFrame);

void BM_RenderStatsGather(benchmark::State& state) {
    Town town;
    const char* const kMaterials[] = {"Road", "Grass", "Building", "Glass", "Car"};
    auto box = town.render.meshes.get("box");
    for (int i = 0; i < 500; ++i) {
        auto& r = town.world.create_object("Prop").add_component<render::MeshRenderer>();
        r.set_mesh(box);
        // i % 5 deals the materials out in turn, 100 renderers to each, all on one mesh.
        r.set_shared_material(0, town.render.materials.get(kMaterials[i % 5]));
    }
    render::RenderStats stats;
    for (auto _ : state) {
        stats.gather(town.world);
        benchmark::DoNotOptimize(stats.draws);
    }
    state.counters["batches"] = static_cast<double>(stats.batches().size());
}
BENCHMARK(BM_RenderStatsGather);

void BM_TrafficFrame(benchmark::State& state) {
    Town town;
    auto& path = town.world.create_object("Block").add_component<paths::WaypointPath>();
    path.points = {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}};
    // Joins the last corner back to the first, so walkers don't run out of path during a long
    // measurement.
    path.closed = true;
    for (int i = 0; i < 200; ++i) {
        auto& agent = town.world.create_object("Walker").add_component<paths::TrafficAgent>();
        // Start indices 0 to 3 put 50 agents at each corner.
        agent.set_path(&path, static_cast<std::size_t>(i % 4));
        agent.on_motion([](const paths::AgentMotion& m) { benchmark::DoNotOptimize(m.speed); });
    }
    // One untimed frame keeps first-frame work out of the measurement.
    town.frame();
    for (auto _ : state) town.frame();
}
BENCHMARK(BM_TrafficFrame);

}  // namespace

BENCHMARK_MAIN();
