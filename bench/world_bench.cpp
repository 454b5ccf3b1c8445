// The caustic decal build: a 100,000-triangle mesh inside the decal box (twenty stacked sheets
// of 50 x 50 quads, as a pile of terrain layers), built with the spatial-hash vertex merge and
// with the plain scan of every buffered vertex. Both give the same mesh (tests/world).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/render/mesh.hpp"
#include "world/caustic_decal_builder.hpp"

namespace {

using platform::Vec3;
using platform::render::Mesh;
using world::CausticDecalBuilder;
using world::VertexSearch;

constexpr int kSheets = 20;
constexpr int kQuads = 50;  // per side of a sheet: 2 * 50 * 50 * 20 = 100,000 triangles

Mesh layered_mesh() {
    Mesh m;
    for (int s = 0; s < kSheets; ++s) {
        const float z = -0.45f + 0.9f * static_cast<float>(s) / (kSheets - 1);
        const auto first = static_cast<std::uint32_t>(m.positions.size());
        for (int j = 0; j <= kQuads; ++j) {
            for (int i = 0; i <= kQuads; ++i) {
                const float x = -0.49f + 0.98f * static_cast<float>(i) / kQuads;
                const float y = -0.49f + 0.98f * static_cast<float>(j) / kQuads;
                m.add_vertex({x, y, z + 0.01f * std::sin(9 * x) * std::cos(7 * y)}, {}, {});
            }
        }
        for (int j = 0; j < kQuads; ++j) {
            for (int i = 0; i < kQuads; ++i) {
                const auto a = first + static_cast<std::uint32_t>(j * (kQuads + 1) + i);
                const auto b = a + 1, c = a + kQuads + 1, d = c + 1;
                m.add_triangle(a, c, b);  // facing the decal's -z
                m.add_triangle(b, c, d);
            }
        }
    }
    return m;
}

void BM_DecalBuild(benchmark::State& state, VertexSearch search) {
    const Mesh mesh = layered_mesh();
    CausticDecalBuilder::vertex_search = search;
    std::size_t vertices = 0;
    for (auto _ : state) {
        CausticDecalBuilder::BuildDecalForMesh(mesh, {}, 90);
        CausticDecalBuilder::Push(0.009f);
        auto decal = CausticDecalBuilder::CreateMesh();
        vertices = decal ? decal->vertex_count() : 0;
        benchmark::DoNotOptimize(decal);
    }
    CausticDecalBuilder::vertex_search = VertexSearch::spatial_hash;
    state.SetLabel(std::to_string(mesh.triangle_count()) + " triangles in, " + std::to_string(vertices) +
                   " vertices out");
}
BENCHMARK_CAPTURE(BM_DecalBuild, spatial_hash, VertexSearch::spatial_hash)->Unit(benchmark::kMillisecond);
// The scan takes seconds: one build per repetition is plenty.
BENCHMARK_CAPTURE(BM_DecalBuild, scan, VertexSearch::scan)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
