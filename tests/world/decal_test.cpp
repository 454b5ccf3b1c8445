// The caustic decal builder: clipping to the box, the angle filter, shared vertices, texture
// coordinates, and the spatial-hash merge against the plain scan.
#include <gtest/gtest.h>

#include <random>

#include "game_statics.hpp"
#include "platform/render/mesh.hpp"
#include "world/caustic_decal_builder.hpp"

namespace world {
namespace {

using platform::Mat4;
using platform::Vec3;
using platform::render::Mesh;

// Each corner gets a vertex of its own, even where positions repeat, so a vertex shared in a
// finished decal comes from the builder and not from the input. Corners are read in threes, and
// their order sets which way the face looks.
Mesh triangles(std::initializer_list<Vec3> corners) {
    Mesh m;
    for (const Vec3& c : corners) m.indices.push_back(m.add_vertex(c, {}, {}));
    return m;
}

// A grid of `n` x `n` quads in the plane z = `z`, from -`half` to `half`, facing -z.
Mesh grid(int n, float half, float z) {
    // Vertices go in row by row with x running fastest, so the one at column i of row j has index
    // j * (n + 1) + i, which the triangle loop below relies on. n must be at least 1, because the
    // positions divide by it.
    Mesh m;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            m.add_vertex({-half + 2 * half * i / n, -half + 2 * half * j / n, z}, {}, {});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // The four corners of one quad: for n = 2, i = 1, j = 1 the row stride is 3, giving a
            // = 4, b = 5, c = 7, d = 8.
            const auto a = static_cast<std::uint32_t>(j * (n + 1) + i);
            const auto b = a + 1, c = a + static_cast<std::uint32_t>(n + 1), d = c + 1;
            // cross(b - a, c - a) = +x * +y = +z: flip to face -z.
            m.add_triangle(a, c, b);
            // The other half of the quad keeps the same facing: (c - b) x (d - b) = (-1, 1) x (0,
            // 1) = -1 along z.
            m.add_triangle(b, c, d);
        }
    }
    return m;
}

// The builder gathers vertices and indices in static members that outlive a test, so the statics
// are reset on both sides of each one and no leftover geometry can reach the next.
class DecalTest : public ::testing::Test {
protected:
    DecalTest() { game::reset_statics(); }
    ~DecalTest() override { game::reset_statics(); }
    // CreateMesh hands over what was gathered and empties the buffers, so several calls in one
    // test are independent. The result is null when no face survived the filter and the clipping.
    static std::shared_ptr<Mesh> build(const Mesh& mesh, float max_angle = 90, const Mat4& to_decal = {}) {
        CausticDecalBuilder::BuildDecalForMesh(mesh, to_decal, max_angle);
        return CausticDecalBuilder::CreateMesh();
    }
};

// The box runs from -0.5 to 0.5 on each axis. A clipped face with k corners is split into k - 2
// triangles: cutting one corner off leaves 4 corners and 2 triangles, cutting two off leaves 3 and
// 1. In the three-face case x = -0.5, y = 0.5 and y = -0.5 each cut off one corner, so 3 corners
// grow to 6, which make 4 triangles.
TEST_F(DecalTest, ClippingKeepsWhatIsInsideTheBox) {
    const struct {
        const char* what;
        Mesh mesh;
        std::size_t vertices, triangles;
    } cases[] = {
        {"inside", triangles({{-0.2f, -0.2f, 0}, {0, 0.2f, 0}, {0.2f, -0.2f, 0}}), 3, 1},
        {"one corner beyond +x", triangles({{-0.2f, -0.2f, 0}, {0, 0.2f, 0}, {0.9f, -0.2f, 0}}), 4, 2},
        {"two corners beyond +x", triangles({{-0.2f, -0.2f, 0}, {0.9f, 0.2f, 0}, {0.9f, -0.2f, 0}}), 3, 1},
        {"through three faces", triangles({{-0.9f, -0.3f, 0}, {0.3f, 0.9f, 0}, {0.4f, -0.9f, 0}}), 6, 4},
        {"outside", triangles({{0.6f, 0, 0}, {0.7f, 0.2f, 0}, {0.8f, 0, 0}}), 0, 0},
    };
    for (const auto& c : cases) {
        const auto mesh = build(c.mesh);
        // No surviving triangle means a null mesh rather than an empty one, so this case must
        // leave the loop before the mesh is dereferenced.
        if (c.triangles == 0) {
            EXPECT_EQ(mesh, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(mesh, nullptr) << c.what;
        EXPECT_EQ(mesh->vertex_count(), c.vertices) << c.what;
        EXPECT_EQ(mesh->triangle_count(), c.triangles) << c.what;
    }
}

TEST_F(DecalTest, EveryVertexOfALargeMeshEndsInsideTheBox) {
    // A bumpy sheet three times the box, turned a little: the decal is what lies in the box.
    Mesh sheet = grid(24, 1.5f, 0);
    std::mt19937 rng(3);
    // Heights up to 0.8 pass the box's 0.5, so the z faces have to clip as well as the sides.
    std::uniform_real_distribution<float> bump(-0.8f, 0.8f);
    for (Vec3& p : sheet.positions) p.z = bump(rng);
    // The limit of 180 degrees keeps the angle filter from dropping steep bumps, so they reach the
    // clipping.
    const auto mesh = build(sheet, 180, Mat4::rotation(platform::Quat::euler_degrees({10, 20, 5})));
    ASSERT_NE(mesh, nullptr);
    for (const Vec3& p : mesh->positions) {
        for (float v : {p.x, p.y, p.z}) {
            // New corners are interpolated onto the box faces in floating point, hence the small
            // margin.
            EXPECT_LE(v, 0.5f + 1e-4f);
            EXPECT_GE(v, -0.5f - 1e-4f);
        }
    }
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
}

// The angle is measured in degrees from -z, and a face is kept only while its angle is strictly
// below the limit. That is why 0 passes a limit of 0.001 while 90 fails a limit of 90 and passes
// 90.5.
TEST_F(DecalTest, FacesTurnedMaxAngleAwayAreLeftOut) {
    const Mesh facing = triangles({{-0.2f, -0.2f, 0}, {0, 0.2f, 0}, {0.2f, -0.2f, 0}});  // normal -z
    ASSERT_LT(CausticDecalBuilder::AngleToDecal({0, 0, -1}), 1e-4f);
    EXPECT_NE(build(facing, 90), nullptr) << "angle 0 is always kept";
    EXPECT_NE(build(facing, 0.001f), nullptr);
    const Mesh side = triangles({{0, -0.2f, -0.2f}, {0, 0.2f, 0}, {0, -0.2f, 0.2f}});  // perpendicular
    EXPECT_FLOAT_EQ(CausticDecalBuilder::AngleToDecal({1, 0, 0}), 90);
    EXPECT_EQ(build(side, 90), nullptr) << "angle 90 is left out with the default maxAngle";
    EXPECT_NE(build(side, 90.5f), nullptr);
}

TEST_F(DecalTest, FacesSharingAnEdgeShareVerticesAndSumTheirNormals) {
    // Two faces folded along the y axis, each tilted 45 degrees, added one after the other.
    const Mesh fold = triangles({{0, -0.3f, 0},
                                 {-0.3f, 0, -0.3f},
                                 {0, 0.3f, 0},  // normal (1, 0, -1) / sqrt 2
                                 {0, -0.3f, 0},
                                 {0, 0.3f, 0},
                                 {0.3f, 0, -0.3f}});  // normal (-1, 0, -1) / sqrt 2
    // The whole fold lies inside the box, so nothing is clipped and vertices keep the order of
    // their first use: 0 and 2 on the fold, 1 and 3 at the outer tips. The second face finds both
    // fold corners already there, so six input corners become four vertices.
    const auto mesh = build(fold);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertex_count(), 4u);
    EXPECT_EQ(mesh->triangle_count(), 2u);
    const float s = std::sqrt(0.5f);
    // The sum of the two face normals is (0, 0, -2) / sqrt 2, which normalises to (0, 0, -1).
    EXPECT_NEAR(mesh->normals[0].z, -1, 1e-5) << "the shared corner's normal is the normalised sum";
    EXPECT_NEAR(mesh->normals[0].x, 0, 1e-5);
    EXPECT_NEAR(mesh->normals[1].x, s, 1e-5) << "a corner of one face keeps that face's normal";
    EXPECT_NEAR(mesh->normals[3].x, -s, 1e-5);
}

// u is x + 0.5 and v is y + 0.5, while z plays no part. The corners lie exactly on the box faces,
// which count as inside, so three vertices come out and the coordinates can be compared exactly.
TEST_F(DecalTest, TextureCoordinatesMapTheBoxOntoTheUnitSquare) {
    const auto mesh = build(triangles({{-0.5f, -0.5f, 0.1f}, {-0.5f, 0.5f, 0.1f}, {0.5f, 0.5f, 0.1f}}));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->uvs.size(), 3u);
    EXPECT_EQ(mesh->uvs[0], (platform::Vec2{0, 0}));
    EXPECT_EQ(mesh->uvs[1], (platform::Vec2{0, 1}));
    EXPECT_EQ(mesh->uvs[2], (platform::Vec2{1, 1}));
    EXPECT_EQ(mesh->uvs2, mesh->uvs) << "both texture-coordinate sets";
}

TEST_F(DecalTest, PushLiftsAlongTheNormalsAndAnEmptyBuildGivesNoMesh) {
    EXPECT_EQ(CausticDecalBuilder::CreateMesh(), nullptr);
    CausticDecalBuilder::BuildDecalForMesh(triangles({{-0.2f, -0.2f, 0}, {0, 0.2f, 0}, {0.2f, -0.2f, 0}}), {},
                                           90);
    // Push has to run between the build and CreateMesh, since it moves the buffered vertices. The
    // normal is -z, so z goes from 0 to -0.009.
    CausticDecalBuilder::Push(0.009f);
    const auto mesh = CausticDecalBuilder::CreateMesh();
    ASSERT_NE(mesh, nullptr);
    for (const Vec3& p : mesh->positions) EXPECT_NEAR(p.z, -0.009f, 1e-6);
    EXPECT_TRUE(CausticDecalBuilder::bufVertices.empty() && CausticDecalBuilder::bufIndices.empty());
}

// Runs a build of several objects with the given vertex search and returns the mesh.
std::shared_ptr<Mesh> build_with(VertexSearch search, const std::vector<std::pair<Mesh, Mat4>>& objects) {
    // Push comes after the last object because a moved vertex no longer lies where a later object
    // would look for it to merge.
    CausticDecalBuilder::Reset();
    CausticDecalBuilder::vertex_search = search;
    for (const auto& [mesh, to_decal] : objects) CausticDecalBuilder::BuildDecalForMesh(mesh, to_decal, 80);
    CausticDecalBuilder::Push(0.009f);
    return CausticDecalBuilder::CreateMesh();
}

TEST_F(DecalTest, SpatialHashMergesExactlyAsTheScan) {
    // Fixed seeds give the same geometry in each run, so a mismatch can be reproduced.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-0.7f, 0.7f);
    std::uniform_real_distribution<float> tiny(-0.012f, 0.012f);
    Mesh soup;  // loose triangles with corners close to each other, near the merge distance
    for (int i = 0; i < 600; ++i) {
        const Vec3 a{u(rng), u(rng), u(rng) * 0.3f};
        for (int k = 0; k < 3; ++k)
            soup.indices.push_back(
                soup.add_vertex(a + Vec3{tiny(rng) * 20, tiny(rng) * 20, tiny(rng)}, {}, {}));
    }
    Mesh jittered = grid(40, 0.6f, 0.05f);  // a fine grid whose neighbours sit near 0.01 apart
    // Grid points start 1.2 / 40 = 0.03 apart. Jitter of up to 0.012 at both ends can bring two
    // neighbours to within 0.006 along x, so some pairs fall on either side of the merge distance.
    for (Vec3& p : jittered.positions) p += Vec3{tiny(rng), tiny(rng), tiny(rng)};
    const std::vector<std::vector<std::pair<Mesh, Mat4>>> inputs = {
        {{grid(30, 0.8f, 0), Mat4{}}},
        {{soup, Mat4{}}},
        {{jittered, Mat4{}}},
        // Two objects over each other: the second merges into the first's vertices.
        {{grid(10, 0.45f, 0), Mat4{}}, {grid(10, 0.45f, 0), Mat4::translation({0.004f, 0, 0})}},
        {{grid(12, 1, 0), Mat4::rotation(platform::Quat::euler_degrees({30, 10, 0}))}, {soup, Mat4{}}},
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const auto scanned = build_with(VertexSearch::scan, inputs[i]);
        const auto hashed = build_with(VertexSearch::spatial_hash, inputs[i]);
        ASSERT_NE(scanned, nullptr) << "input " << i;
        ASSERT_NE(hashed, nullptr) << "input " << i;
        // The comparison is exact, order included. When several vertices are within reach, the
        // hash must pick the same one as the scan, or positions, normals or indices would drift
        // apart.
        EXPECT_EQ(hashed->positions, scanned->positions) << "input " << i;
        EXPECT_EQ(hashed->normals, scanned->normals) << "input " << i;
        EXPECT_EQ(hashed->uvs, scanned->uvs) << "input " << i;
        EXPECT_EQ(hashed->indices, scanned->indices) << "input " << i;
        // Fewer vertices than indices proves that corners are shared, so the two searches are not
        // merely agreeing on separate triangles.
        EXPECT_LT(scanned->vertex_count(), scanned->indices.size()) << "input " << i << " merges vertices";
    }
}

TEST_F(DecalTest, ABuildThatNeverMadeItsMeshLeavesItsVerticesForTheNext) {
    const Mesh tri = triangles({{-0.2f, -0.2f, 0}, {0, 0.2f, 0}, {0.2f, -0.2f, 0}});
    CausticDecalBuilder::BuildDecalForMesh(tri, {}, 90);
    CausticDecalBuilder::Push(0.1f);  // the first build stops here
    // BuildDecalForMesh appends to the buffers without clearing them. The first triangle now sits
    // at z = -0.1, too far from the new one at z = 0 to merge, so 3 + 3 = 6 vertices remain.
    CausticDecalBuilder::BuildDecalForMesh(tri, {}, 90);
    const auto mesh = CausticDecalBuilder::CreateMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertex_count(), 6u) << "pushed vertices no longer merge with the new ones";
    EXPECT_EQ(mesh->triangle_count(), 2u);
}

}  // namespace
}  // namespace world
