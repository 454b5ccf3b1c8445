// Mesh generators, runtime meshes and the shared mesh library.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_shapes.hpp"

namespace platform::render {
namespace {

// Checks generated shapes, a mesh put together by hand, and the library that hands meshes out.
// Each row of the shape table carries a function that builds a mesh along with the counts and
// bounds it should have; one parameterised test builds it and then walks its vertices and
// triangles. The later tests work on single cases: winding and revision numbers, the direction of
// pictures on box faces, and which requests to the library give back the same mesh. Front faces
// are clockwise in a left-handed frame, and the cross products here depend on that.
struct ShapeCase {
    const char* name;
    // A function rather than a finished mesh, so the shape is built while its test runs and not
    // when the table is set up.
    std::function<Mesh()> make;
    std::size_t vertices;
    std::size_t triangles;
    Vec3 min, max;
};

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, CountsBoundsNormalsAndWinding) {
    const ShapeCase& c = GetParam();
    const Mesh mesh = c.make();
    EXPECT_EQ(mesh.vertex_count(), c.vertices);
    EXPECT_EQ(mesh.triangle_count(), c.triangles);
    // These size checks are ASSERTs because the loops below index normals and uvs by vertex
    // number.
    ASSERT_EQ(mesh.normals.size(), mesh.vertex_count());
    ASSERT_EQ(mesh.uvs.size(), mesh.vertex_count());
    // A generated shape has a single submesh that spans all its indices.
    EXPECT_EQ(mesh.submesh_count(), 1u);
    EXPECT_EQ(mesh.submesh(0).index_count, mesh.indices.size());

    constexpr float kTol = 1e-4f;
    const Bounds& b = mesh.bounds();
    // Only the first pair is spelled out: it gives the list its element type, and the braced rows
    // after it convert to that.
    for (auto [got, want] : {std::pair{b.min.x, c.min.x},
                             {b.min.y, c.min.y},
                             {b.min.z, c.min.z},
                             {b.max.x, c.max.x},
                             {b.max.y, c.max.y},
                             {b.max.z, c.max.z}}) {
        EXPECT_NEAR(got, want, kTol);
    }
    for (std::size_t i = 0; i < mesh.vertex_count(); ++i) {
        EXPECT_NEAR(mesh.normals[i].length(), 1.0f, kTol) << "vertex " << i;
        EXPECT_GE(mesh.uvs[i].x, -kTol);
        EXPECT_LE(mesh.uvs[i].x, 1 + kTol);
        EXPECT_GE(mesh.uvs[i].y, -kTol);
        EXPECT_LE(mesh.uvs[i].y, 1 + kTol);
    }
    for (std::size_t t = 0; t < mesh.triangle_count(); ++t) {
        const auto a = mesh.indices[3 * t], bi = mesh.indices[3 * t + 1], ci = mesh.indices[3 * t + 2];
        // Stops the test before an index past the end is used to read positions or normals.
        ASSERT_LT(std::max({a, bi, ci}), mesh.vertex_count());
        // No degenerate triangles, and each faces the way its normals point (clockwise front).
        const Vec3 face =
            cross(mesh.positions[bi] - mesh.positions[a], mesh.positions[ci] - mesh.positions[a]);
        // The cross product's length is twice the triangle's area, so a triangle with two equal
        // corners gives 0 and fails.
        EXPECT_GT(face.length(), 1e-7f) << "triangle " << t;
        // The three corner normals are summed because on curved shapes they differ from one
        // another and from the flat face.
        EXPECT_GT(dot(face, mesh.normals[a] + mesh.normals[bi] + mesh.normals[ci]), 0) << "triangle " << t;
    }
}

// The round shapes' counts follow from their segments. The sphere with 8 around and 4 up has 9 x 5
// = 45 vertices, and 8 x 4 x 2 = 64 triangles less 8 at each pole, which is 48. The last argument
// turns the row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(ShapeCase{"box",
                                [] {
                                    // Four vertices on each of six faces make 24, since corners
                                    // are not shared between faces with different normals; two
                                    // triangles a face make 12.
                                    return make_box({2, 1, 4});
                                },
                                24,
                                12,
                                {-1, -0.5f, -2},
                                {1, 0.5f, 2}},
                      ShapeCase{"plane",
                                [] {
                                    // Three segments a side give 4 x 4 = 16 vertices and 3 x 3 x 2
                                    // = 18 triangles.
                                    return make_plane({4, 6}, 3);
                                },
                                16,
                                18,
                                {-2, 0, -3},
                                {2, 0, 3}},
                      ShapeCase{"cylinder",
                                [] { return make_cylinder(0.5f, 2, 8); },
                                38,
                                32,
                                {-0.5f, -1, -0.5f},
                                {0.5f, 1, 0.5f}},
                      ShapeCase{
                          "sphere", [] { return make_sphere(1, 8, 4); }, 45, 48, {-1, -1, -1}, {1, 1, 1}},
                      ShapeCase{"capsule",
                                [] { return make_capsule(0.5f, 3, 8, 2); },
                                54,
                                64,
                                {-0.5f, -1.5f, -0.5f},
                                {0.5f, 1.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RuntimeMesh, BuildsNormalsBoundsAndMovesItsRevision) {
    Mesh decal;
    const auto a = decal.add_vertex({0, 0, 0}, {}, {0, 0});
    const auto b = decal.add_vertex({0, 0, 1}, {}, {0, 1});
    const auto c = decal.add_vertex({1, 0, 0}, {}, {1, 0});
    // With a at the origin, b along +z and c along +x, cross(b - a, c - a) is (0, 1, 0), so this
    // order faces up. Swapping b and c would face it down.
    decal.add_triangle(a, b, c);
    decal.recalculate_normals();
    // The revision moves only here: adding vertices and a triangle and computing normals leave it
    // alone, so it reads 1 afterwards. In the same way clear() below does not move it, and the
    // second call makes it 2.
    decal.mark_changed();
    EXPECT_EQ(decal.revision(), 1u);
    for (const Vec3& n : decal.normals) EXPECT_EQ(n, (Vec3{0, 1, 0})) << "clockwise from above faces up";
    EXPECT_EQ(decal.bounds().max, (Vec3{1, 0, 1}));

    decal.clear();
    EXPECT_EQ(decal.vertex_count(), 0u);
    decal.mark_changed();
    EXPECT_EQ(decal.revision(), 2u);
}

TEST(MeshShapes, APictureOnAnyBoxFaceReadsTheRightWayRoundFromOutside) {
    // Seen from outside a face (looking along -normal), u grows to the right and v upwards; in
    // the left-handed frame the right is cross(up, forward). Up is +y on the sides, +z on the
    // top and -z on the bottom (the way the top's picture continues round the front edge).
    const Mesh box = make_box({2, 3, 4});
    // Relies on the box keeping each face's four vertices together, 24 in all.
    for (std::size_t face = 0; face < 6; ++face) {
        const std::size_t first = face * 4;
        const Vec3 n = box.normals[first];
        Vec3 at_origin{}, along_u{}, along_v{};
        for (std::size_t i = first; i < first + 4; ++i) {
            const Vec2 uv = box.uvs[i];
            // Finds the corners by their uv, not by their order within the face, so the test does
            // not depend on the order in which corners are written.
            if (uv.x == 0 && uv.y == 0) at_origin = box.positions[i];
            if (uv.x == 1 && uv.y == 0) along_u = box.positions[i];
            if (uv.x == 0 && uv.y == 1) along_v = box.positions[i];
        }
        const Vec3 up = (along_v - at_origin).normalized();
        // For the face with normal -z, up is (0, 1, 0) and forward is (0, 0, 1), so right is (1,
        // 0, 0). A mirrored picture would give a dot product of -1 below.
        const Vec3 right = cross(up, n * -1.0f);
        EXPECT_GT(dot((along_u - at_origin).normalized(), right), 0.99f)
            << "face with normal " << n.x << " " << n.y << " " << n.z;
    }
}

TEST(MeshLibrary, SharesOneMeshPerShapeAndPrefersNamedMeshes) {
    MeshLibrary library;
    auto box = library.get("box", {2, 1, 1});
    EXPECT_EQ(library.get("box", {2, 1, 1}), box);
    EXPECT_NE(library.get("box", {1, 1, 1}), box);
    // A sphere's size is its diameter: the unused components do not split the cache.
    EXPECT_EQ(library.get("sphere", {2, 0, 0}), library.get("sphere", {2, 5, 7}));
    EXPECT_EQ(library.get("cylinder"), library.get("cylinder", {1, 1, 1}, 24)) << "0 segments is the default";
    // The four are the two box sizes, one sphere and one cylinder; the repeated requests added
    // nothing.
    EXPECT_EQ(library.generated_count(), 4u);
    EXPECT_EQ(library.get("teapot"), nullptr);

    auto model = std::make_shared<Mesh>(make_box({1, 1, 1}));
    model->name = "BusBody";
    library.add("BusBody", model);
    EXPECT_EQ(library.get("BusBody"), model);
    // find() looks only among meshes added by name, so the boxes generated above do not show up.
    EXPECT_EQ(library.find("box"), nullptr) << "primitives are not named meshes";
}

}  // namespace
}  // namespace platform::render
