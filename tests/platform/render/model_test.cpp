// The built-in models and the builder that joins their parts: every model is closed, faces out,
// has one submesh per material slot and the size it is meant to have.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/render/models/model_catalog.hpp"
#include "platform/render/models/vehicle_models.hpp"

namespace platform::render {
namespace {

using Point = std::tuple<long, long, long>;

// Rounds a position to whole grid steps so that vertices which coincide in space compare equal
// even when they differ in normal or uv, as at a box's edges. For example 0.4996 and 0.5004 both
// become 500. Close points on either side of a half step still round apart.
Point weld(const Vec3& p) {
    constexpr float kGrid = 1e-3f;  // parts meet within a millimetre
    return {std::lround(p.x / kGrid), std::lround(p.y / kGrid), std::lround(p.z / kGrid)};
}

// A closed surface uses every edge once in each direction; returns the edges that are not.
int open_edges(const Mesh& mesh) {
    // Holds a balance for each directed edge. A triangle adds 1 to a-b and takes 1 from b-a; a
    // neighbour running along the same edge the other way does the opposite, and both entries
    // return to 0.
    std::map<std::pair<Point, Point>, int> edges;
    // Written as t + 2 < size so that an empty mesh, or a tail of fewer than three indices, is
    // never read.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const Point a = weld(mesh.positions[mesh.indices[t + k]]);
            const Point b = weld(mesh.positions[mesh.indices[t + (k + 1) % 3]]);
            // An edge shorter than the grid can weld to one point and has no direction to balance.
            if (a == b) continue;
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    }
    int open = 0;
    // An edge with no partner leaves +1 under one direction and -1 under the other, so it counts
    // twice. Callers compare the result with 0 only.
    for (const auto& [edge, balance] : edges) open += balance != 0;
    return open;
}

// Volume enclosed, positive when the triangles face out (clockwise seen from the front).
float signed_volume(const Mesh& mesh) {
    // Summed in double because many small terms of either sign are added up.
    double volume = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.positions[mesh.indices[t]];
        const Vec3& b = mesh.positions[mesh.indices[t + 1]];
        const Vec3& c = mesh.positions[mesh.indices[t + 2]];
        // Each term is the signed volume of the tetrahedron between the origin and one triangle;
        // what lies outside the surface cancels. A unit box about the origin gives 12 terms of 0.5
        // / 6, which is 1. The sum means something only for a closed mesh, as otherwise it depends
        // on where the origin lies.
        volume += dot(a, cross(b - a, c - a)) / 6.0;
    }
    return static_cast<float>(volume);
}

// Counts the offending triangles and reports them once per mesh, rather than failing separately
// for each one. Needs a normal for every vertex that the indices use.
void expect_faces_match_normals(const Mesh& mesh) {
    int against = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vec3 face = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // A sliver's cross product is too short to give a dependable direction, so it is not
        // judged.
        if (face.length() < 1e-9f) continue;
        // A face at right angles to its normals counts as wrong too, hence <= and not <.
        against += dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) <= 0;
    }
    EXPECT_EQ(against, 0) << mesh.name << ": triangles facing against their normals";
}

struct ModelCase {
    const char* name;
    // The number of submeshes expected, one for each material slot.
    std::size_t slots;
    Vec3 min, max;  // expected bounds, to within 5 cm
};

class BuiltInModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(BuiltInModelTest, IsClosedFacesOutHasItsSlotsAndSize) {
    const ModelCase& c = GetParam();
    // build_model returns something empty for a name it does not know, so the result is checked
    // before it is dereferenced.
    auto built = models::build_model(c.name);
    ASSERT_TRUE(built) << c.name;
    const Mesh& mesh = *built;
    EXPECT_EQ(mesh.name, c.name);
    // An ASSERT, because the next loop asks for each submesh up to this count.
    ASSERT_EQ(mesh.submesh_count(), c.slots);
    // Each slot must have something to draw; an empty one would leave its material unused.
    for (std::size_t s = 0; s < c.slots; ++s) EXPECT_GT(mesh.submesh(s).index_count, 0u) << "slot " << s;
    EXPECT_EQ(open_edges(mesh), 0);
    // A closed mesh turned inside out passes the edge check above but gives a negative volume
    // here.
    EXPECT_GT(signed_volume(mesh), 0.0f);
    expect_faces_match_normals(mesh);
    for (const Vec3& n : mesh.normals) ASSERT_NEAR(n.length(), 1.0f, 1e-3f);
    constexpr float kTol = 0.05f;
    const Bounds& b = mesh.bounds();
    EXPECT_NEAR(b.min.x, c.min.x, kTol);
    EXPECT_NEAR(b.min.y, c.min.y, kTol);
    EXPECT_NEAR(b.min.z, c.min.z, kTol);
    EXPECT_NEAR(b.max.x, c.max.x, kTol);
    EXPECT_NEAR(b.max.y, c.max.y, kTol);
    EXPECT_NEAR(b.max.z, c.max.z, kTol);
}

// Cars stand on the ground (wheels touch y = 0) and fit in their lane; a bus wheel is 1 m
// across; people are 1.75 m tall about the hip; the lamp post reaches the ground 6 m down.
INSTANTIATE_TEST_SUITE_P(
    Models, BuiltInModelTest,
    ::testing::Values(ModelCase{"wheel", 2, {-0.18f, -0.5f, -0.5f}, {0.18f, 0.5f, 0.5f}},
                      ModelCase{"car_sedan", 6, {-1.05f, 0, -2.19f}, {1.05f, 1.51f, 2.19f}},
                      ModelCase{"car_hatchback", 6, {-1.02f, 0, -1.94f}, {1.02f, 1.58f, 1.94f}},
                      ModelCase{"car_van", 6, {-1.12f, 0, -2.49f}, {1.12f, 2.28f, 2.49f}},
                      ModelCase{"car_pickup", 6, {-1.1f, 0, -2.54f}, {1.1f, 1.82f, 2.54f}},
                      ModelCase{"car_suv", 6, {-1.1f, 0, -2.34f}, {1.1f, 1.92f, 2.34f}},
                      ModelCase{"person_torso", 3, {-0.22f, -0.04f, -0.14f}, {0.22f, 0.89f, 0.13f}},
                      ModelCase{"person_leg", 2, {-0.07f, -0.88f, -0.09f}, {0.07f, 0, 0.17f}},
                      ModelCase{"person_arm", 2, {-0.05f, -0.67f, -0.06f}, {0.05f, 0.01f, 0.06f}},
                      ModelCase{"tree", 2, {-1.64f, 0, -1.44f}, {1.85f, 5.7f, 1.43f}},
                      ModelCase{"lamp_post", 2, {-0.25f, -6, -0.4f}, {0.25f, 0.28f, 0.4f}},
                      ModelCase{"traffic_light", 5, {-0.18f, 0, -0.14f}, {0.18f, 3.58f, 0.25f}},
                      ModelCase{"traffic_cone", 2, {-0.2f, 0, -0.2f}, {0.2f, 0.75f, 0.2f}},
                      ModelCase{"bus_shelter", 4, {-0.89f, 0, -2.55f}, {0.9f, 3.08f, 3.08f}},
                      ModelCase{"bench", 2, {-0.21f, 0, -0.9f}, {0.24f, 0.8f, 0.9f}},
                      ModelCase{"coin", 2, {-0.6f, -0.6f, -0.08f}, {0.6f, 0.6f, 0.08f}},
                      ModelCase{"bus_mirror", 2, {0, -0.31f, 0}, {0.47f, 0.11f, 0.22f}},
                      ModelCase{"bus_door", 2, {-0.03f, 0, 0}, {0.03f, 2.1f, 0.62f}},
                      ModelCase{"driver_seat", 2, {-0.25f, 0, -0.39f}, {0.25f, 1.39f, 0.25f}},
                      ModelCase{"steering_wheel", 1, {-0.22f, -0.22f, -0.52f}, {0.22f, 0.22f, 0.03f}},
                      ModelCase{"wheel_arch", 1, {-0.05f, -0.02f, -0.66f}, {0.05f, 0.65f, 0.66f}},
                      ModelCase{"bus_tail_lamps", 2, {-1.21f, -0.21f, -0.03f}, {1.21f, 0.39f, 0.03f}},
                      ModelCase{"bus_rear_trim", 1, {-1.25f, -0.25f, -0.035f}, {1.25f, 0.45f, 0.03f}},
                      ModelCase{"bus_window_pillars", 1, {-1.32f, -0.54f, -0.51f}, {1.32f, 0.54f, 0.51f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltInModels, EveryNamedModelIsTestedAndSharedByTheLibrary) {
    MeshLibrary library;
    for (std::string_view name : models::model_names()) {
        // Without a size or segment count, the library builds a built-in model under its name and
        // keeps it, so the second request must return the same pointer.
        auto first = library.get(name);
        ASSERT_TRUE(first) << name;
        EXPECT_EQ(library.get(name), first) << name << " is built once";
    }
    // The cars' bodies without wheels are checked against the whole cars below.
    EXPECT_EQ(models::model_names().size(), 29u) << "a new model needs a row in the table above";
    // An unknown name is an ordinary empty result in both places, not an error that stops the
    // caller.
    EXPECT_FALSE(models::build_model("no_such_model"));
    EXPECT_EQ(library.get("no_such_model"), nullptr);
}

// A car without its wheels and the wheels where car_wheels puts them make up the whole car: the
// traffic cars, which carry their wheels as objects of their own, look like the rivals.
TEST(BuiltInModels, ACarIsItsBodyAndItsWheels) {
    using models::CarBody;
    // Pairs the enum that car_wheels takes with the name that build_model takes; the wheelless
    // mesh is that name with _body appended.
    const std::pair<CarBody, const char*> cars[] = {{CarBody::sedan, "car_sedan"},
                                                    {CarBody::hatchback, "car_hatchback"},
                                                    {CarBody::van, "car_van"},
                                                    {CarBody::pickup, "car_pickup"},
                                                    {CarBody::suv, "car_suv"}};
    for (const auto& [body, name] : cars) {
        SCOPED_TRACE(name);
        const auto whole = models::build_model(name);
        const auto bare = models::build_model(std::string(name) + "_body");
        ASSERT_TRUE(whole && bare);
        // With equal slot counts, one material list fits both the whole car and its bare body.
        EXPECT_EQ(bare->submeshes.size(), whole->submeshes.size()) << "the same material slots";
        EXPECT_LT(bare->positions.size(), whole->positions.size());
        const models::CarWheels wheels = models::car_wheels(body);
        // Starts from the body's bounds and is widened by the box around each wheel. The result
        // must match the whole car's bounds to a millimetre, which ties car_wheels to the wheels
        // built into the whole model.
        Bounds joined = bare->bounds();
        for (const Vec3& centre : wheels.centres) {
            // A centre exactly one radius up puts the bottom of the wheel at y = 0.
            EXPECT_NEAR(centre.y, wheels.radius, 1e-6f) << "on the ground";
            const Vec3 half{0.12f, wheels.radius, wheels.radius};  // the tyre's half width and radius
            joined.min = {std::min(joined.min.x, centre.x - half.x),
                          std::min(joined.min.y, centre.y - half.y),
                          std::min(joined.min.z, centre.z - half.z)};
            joined.max = {std::max(joined.max.x, centre.x + half.x),
                          std::max(joined.max.y, centre.y + half.y),
                          std::max(joined.max.z, centre.z + half.z)};
        }
        const Bounds& b = whole->bounds();
        for (const auto& [got, want] : {std::pair{b.min, joined.min}, std::pair{b.max, joined.max}}) {
            EXPECT_NEAR(got.x, want.x, 1e-3f);
            EXPECT_NEAR(got.y, want.y, 1e-3f);
            EXPECT_NEAR(got.z, want.z, 1e-3f);
        }
    }
}

TEST(NewPrimitives, AreClosedAndFaceOut) {
    for (const Mesh& mesh :
         {make_rounded_box({2, 1, 4}, 0.2f, 2), make_cone(0.5f, 0, 2, 8), make_cone(0.5f, 0.2f, 1, 8),
          make_tube(1, 0.5f, 0.4f, 8), make_tapered_box({2, 4}, {1, 2}, 1, 0.5f)}) {
        EXPECT_EQ(open_edges(mesh), 0) << mesh.name;
        EXPECT_GT(signed_volume(mesh), 0.0f) << mesh.name;
        expect_faces_match_normals(mesh);
    }
    // A rounded box keeps its extents.
    const Bounds b = make_rounded_box({2, 1, 4}, 0.2f, 3).bounds();
    EXPECT_NEAR(b.size().x, 2, 1e-4f);
    EXPECT_NEAR(b.size().y, 1, 1e-4f);
    EXPECT_NEAR(b.size().z, 4, 1e-4f);
    // A ring of outer radius 1, inner radius 0.5 and height 1 has a volume of pi x (1 - 0.25),
    // about 2.356. With 64 straight segments the mesh falls short by about 0.004, inside the
    // tolerance; with 8 it would miss by over 0.2.
    EXPECT_NEAR(std::abs(signed_volume(make_tube(1, 0.5f, 1, 64)) - 3.14159f * 0.75f), 0, 0.01f);
}

TEST(MeshBuilder, JoinsPartsIntoOneSubmeshPerSlotAndMirrorsWithoutTurningInsideOut) {
    const Mesh box = make_box({1, 1, 1});
    // Three slots are opened but slot 1 gets no part, to see that it survives as an empty submesh.
    MeshBuilder b(3);
    b.add(0, box, Vec3{2, 0, 0});
    // A negative scale on one axis reverses the winding, so the builder has to turn the triangles
    // back round for the box to face out.
    b.add(2, box, Mat4::trs({-2, 0, 0}, Quat::identity(), {-1, 2, 1}));  // mirrored and stretched
    b.add(2, box, Vec3{0, 3, 0}, Quat::euler_degrees({0, 45, 0}));
    const Mesh mesh = b.build("parts");
    ASSERT_EQ(mesh.submesh_count(), 3u);
    EXPECT_EQ(mesh.submesh(0).index_count, 36u);
    EXPECT_EQ(mesh.submesh(1).index_count, 0u);
    // Slot 0 takes indices 0 to 35 and the empty slot 1 takes none, so slot 2 starts at 36 and
    // holds two boxes of 36 indices. Dropping the empty slot would shift the materials of those
    // after it.
    EXPECT_EQ(mesh.submesh(2).first_index, 36u);
    EXPECT_EQ(mesh.submesh(2).index_count, 72u);
    // Three boxes of 24 vertices each: joining parts does not merge their vertices.
    EXPECT_EQ(mesh.vertex_count(), 72u);
    EXPECT_EQ(open_edges(mesh), 0);
    // The mirrored box is twice as tall and counts 2. Left inside out it would count -2 and the
    // total would be 0. The boxes stand apart, so their volumes simply add up.
    EXPECT_NEAR(signed_volume(mesh), 1 + 2 + 1, 1e-3f);
    expect_faces_match_normals(mesh);
    // The mirrored box is centred on x = -2 and reaches half a unit further. The turned box is
    // centred on y = 3 and its top stays at 3.5, as a turn about y does not change its height.
    EXPECT_NEAR(mesh.bounds().min.x, -2.5f, 1e-5f);
    EXPECT_NEAR(mesh.bounds().max.y, 3.5f, 1e-5f);
}

}  // namespace
}  // namespace platform::render
