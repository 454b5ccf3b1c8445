// Queries: the nearest raycast hit, layer masks, triggers, compound children, sphere sweeps,
// overlaps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "physics_fixture.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform::physics::test {
namespace {

// Along +Z from the origin: a trigger at 2, a box on layer 4 at 3, a box at 5 and a rigid body
// at 10 whose child collider hangs 1 m to its right; all 1 m cubes.
constexpr const char* kRow = R"({ "format": 1, "objects": [
    { "name": "Gate", "position": [0, 0, 2], "components": [ { "type": "BoxCollider", "is_trigger": true } ] },
    { "name": "Low", "layer": 4, "position": [0, 0, 3], "components": [ { "type": "BoxCollider" } ] },
    { "name": "Wall", "position": [0, 0, 5], "components": [ { "type": "BoxCollider" } ] },
    { "name": "Car", "position": [0, 0, 10], "components": [
        { "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider" } ],
      "children": [ { "name": "Mirror", "position": [1, 0, 0], "components": [ { "type": "BoxCollider" } ] } ] } ] })";

// Each row is one ray shot through kRow. A null `hit` expects a miss, and the test then returns
// before it reads `distance`.
struct RayCase {
    const char* name;
    Vec3 origin;
    // Need not be of unit length: "MaskSkipsALayer" passes {0, 0, 3} and still expects 4.5, so
    // distances are metres along the ray and not multiples of this vector.
    Vec3 direction;
    float max_distance;
    LayerMask mask;
    bool triggers;
    const char* hit;  // path of the object hit, or nullptr for a miss
    // Measured to the face the ray enters, not to the object's centre: the 1 m cube at z = 3 is
    // met at 3 - 0.5 = 2.5.
    float distance;
};

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, ReportsTheNearestMatchingCollider) {
    const RayCase& c = GetParam();
    load(kRow);
    RaycastHit hit;
    const bool found = physics.raycast(c.origin, c.direction, c.max_distance, hit, c.mask, c.triggers);
    // Has to be an ASSERT: the lines below look objects up by `c.hit`, which is null in the rows
    // that expect a miss.
    ASSERT_EQ(found, c.hit != nullptr);
    if (!found) return;
    EXPECT_EQ(hit.object, &tw.at(c.hit));
    EXPECT_EQ(hit.collider, tw.at(c.hit).get_component<Collider>());
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The direction is normalized first; with the raw {0, 0, 3} the expected z would come out as
    // 13.5 instead of 4.5.
    EXPECT_NEAR(hit.point.z, c.origin.z + c.direction.normalized().z * c.distance, 1e-3f);
    // Holds because these rays meet the cube faces square on. A slanted ray added to the table
    // would need another expected value.
    EXPECT_NEAR(dot(hit.normal, c.direction.normalized()), -1.0f, 1e-3f);
    // Mirror has no RigidBody of its own, so a hit on it must name the child as the object but the
    // parent's body as the rigid body. The prefix covers both "/Car" and "/Car/Mirror".
    const bool on_car = std::string_view(c.hit).starts_with("/Car");
    EXPECT_EQ(hit.rigid_body, on_car ? &get<RigidBody>("/Car") : nullptr);
}

// The last two rays start at z = 7, past the wall's far face at 5.5, and meet a cube at 10 - 0.5 -
// 7 = 2.5. The one at x = 1 passes beside Car's own cube, which ends at x = 0.5, so only Mirror
// can stop it. "TooShort" ends at 2, half a metre before the first solid face.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(
        RayCase{"NearestSolid", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, false, "/Low", 2.5f},
        RayCase{"MaskSkipsALayer", {0, 0, 0}, {0, 0, 3}, 100, ~layer_bit(4), false, "/Wall", 4.5f},
        RayCase{"TriggersWhenAsked", {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, true, "/Gate", 1.5f},
        RayCase{"TooShort", {0, 0, 0}, {0, 0, 1}, 2, kAllLayers, false, nullptr, 0},
        RayCase{"Backwards", {0, 0, 0}, {0, 0, -1}, 100, kAllLayers, true, nullptr, 0},
        RayCase{"RigidBodyItself", {0, 0, 7}, {0, 0, 1}, 100, kAllLayers, false, "/Car", 2.5f},
        RayCase{
            "ChildColliderOfARigidBody", {1, 0, 7}, {0, 0, 1}, 100, kAllLayers, false, "/Car/Mirror", 2.5f}),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, SphereSweepsStopTheirRadiusShortAndCanSeeStaticsOnly) {
    load(R"({ "format": 1, "objects": [
        { "name": "Ball", "position": [0, 0, 4], "components": [ { "type": "SphereCollider", "radius": 1 } ] },
        { "name": "Wall", "position": [0, 0, 10], "components": [ { "type": "BoxCollider" } ] },
        { "name": "Car", "position": [0, 0, 7], "components": [
            { "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider" } ] } ] })");
    struct Case {
        const char* name;
        Vec3 origin;
        // With `statics` the sweep passes through Car, which has a RigidBody, and goes on to the
        // wall behind it.
        QueryBodies bodies;
        const char* hit;
        float distance;  // the centre's travel
    };
    // The swept sphere has radius 0.5, so it touches the ball when the centres are 1 + 0.5 = 1.5
    // apart. Starting at x = 2.2 stays clear of that and of the boxes, which reach only 0.5 + 0.5
    // = 1 to the side. Starting at z = 5.5 leaves the ball behind, as its far side is at 5.
    const Case cases[] = {
        {"a sphere", {0, 0, 0}, QueryBodies::all, "/Ball", 2.5f},               // 4 - 1 - 0.5
        {"a sphere grazed", {1.3f, 0, 0}, QueryBodies::all, "/Ball", 3.2517f},  // 4 - sqrt(1.5² - 1.3²)
        {"a moving body", {0, 0, 5.5f}, QueryBodies::all, "/Car", 0.5f},        // 7 - 0.5 - 0.5 - 5.5
        {"statics only", {0, 0, 5.5f}, QueryBodies::statics, "/Wall", 3.5f},    // 10 - 0.5 - 0.5 - 5.5
        {"beside everything", {2.2f, 0, 0}, QueryBodies::all, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = physics.sphere_cast(c.origin, 0.5f, {0, 0, 1}, 100, hit, c.bodies);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.object, &tw.at(c.hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Unlike a raycast, a sweep reports the sphere's centre and not the touched surface: for
        // the ball head on that is z = 2.5, while the surfaces meet at z = 3.
        EXPECT_NEAR(hit.point.z, c.origin.z + c.distance, 1e-3f) << "the centre where it touches";
    }
}

TEST_F(PhysicsTest, OverlapsFindTheCollidersInsideOnlyOnce) {
    load(kRow);
    std::vector<Collider*> found;
    // The sphere spans z from 1.7 to 3.3, which reaches into Gate (1.5 to 2.5) and Low (2.5 to
    // 3.5) but not Wall, which begins at 4.5.
    physics.overlap_sphere({0, 0, 2.5f}, 0.8f, found);
    EXPECT_EQ(found.size(), 2u);  // the trigger and the low box
    // The list is emptied before each query so that the size checked next belongs to that query
    // alone.
    found.clear();
    physics.overlap_sphere({0, 0, 2.5f}, 0.8f, found, kAllLayers, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->object(), &tw.at("/Low"));

    found.clear();
    // Centred on x = 0.5, where Car's cube ends and Mirror's begins. Both colliders belong to one
    // rigid body, yet each must be listed, and neither of them twice.
    physics.overlap_box({0.5f, 0, 10}, {1, 0.2f, 0.2f}, Quat{}, found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0], found[1]);

    found.clear();
    physics.overlap_box({0, 5, 0}, {1, 1, 1}, Quat{}, found);
    EXPECT_TRUE(found.empty());
}

// No step runs between switching the collider and casting the ray, so a query has to take the
// change into account by itself. The rays start at z = 4, between Low and Wall, which leaves Wall
// as the nearest collider and Car as the next.
TEST_F(PhysicsTest, QueriesSeeCollidersEnabledThisFrame) {
    load(kRow);
    tw.at("/Wall").get_component<Collider>()->set_enabled(false);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 4}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object, &tw.at("/Car"));
    tw.at("/Wall").get_component<Collider>()->set_enabled(true);
    ASSERT_TRUE(physics.raycast({0, 0, 4}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object, &tw.at("/Wall"));
}

// A box and a "Holder" object, both at the root, and what a script does to them; the box's body
// must be found where the box ends up, on the layer it ends up on, after the next fixed step.
struct FollowCase {
    const char* name;
    const char* box;  // components of the box
    // A plain function pointer, so the lambdas in the table cannot capture anything. It receives
    // the world as well, because some changes need a step in the middle.
    void (*act)(platform::test::TestWorld& tw, Object& holder, Object& box);
    Vec3 end;
    int layer;
};

class FollowTest : public PhysicsTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, BodiesFollowEveryMoveAndLayerChangeOfTheirObjects) {
    const FollowCase& c = GetParam();
    // The doubled braces are fmt's escapes for single ones; only the {} inside "components" is
    // replaced, by the row's component list.
    load(fmt::format(R"({{ "format": 1, "objects": [ {{ "name": "Holder" }},
        {{ "name": "Box", "components": [ {} ] }} ] }})",
                     c.box));
    Object& box = tw.at("/Box");
    // Lets the box go through fixed steps at the origin first, so that `act` changes a body
    // already in place and not one still to be set up.
    tw.step_seconds(0.1);
    c.act(tw, tw.at("/Holder"), box);
    tw.step_seconds(0.1);

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(c.end + Vec3{0, 5, 0}, {0, -1, 0}, 10, hit, layer_bit(c.layer)));
    EXPECT_EQ(hit.object, &box);
    // The opposite mask must miss, which shows that the body has left its old layer and not merely
    // joined the new one.
    EXPECT_FALSE(physics.raycast(c.end + Vec3{0, 5, 0}, {0, -1, 0}, 10, hit, ~layer_bit(c.layer)));
    // In the layer rows the box stays at the origin, where this ray would rightly hit it, so the
    // check is only for rows that move it.
    if (c.end != Vec3{}) {
        EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, 10, hit)) << "the body stayed behind";
    }
}

constexpr const char* kStatic = R"({ "type": "BoxCollider" })";
constexpr const char* kKinematic =
    R"({ "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider" })";

// A move to where the object already is, a step, then a real move: the second must not be missed.
void move_in_place_then_away(platform::test::TestWorld& tw, Object&, Object& box) {
    box.transform().set_position({0, 0, 0});
    tw.step_seconds(0.1);
    box.transform().set_position({10, 0, 0});
}

// After the step only the holder's transform is written, never the box's own, so the body has to
// notice a move made by its parent.
void move_with_the_holder(platform::test::TestWorld& tw, Object& holder, Object& box) {
    box.set_parent(&holder);
    tw.step_seconds(0.1);
    holder.transform().set_position({0, 0, 7});
}

// With `false` the box keeps its local position instead of its place in the world: local (0, 0, 0)
// under a holder at x = -6 puts it at x = -6, though its own position was never set.
void hand_to_the_holder_elsewhere(platform::test::TestWorld&, Object& holder, Object& box) {
    holder.transform().set_position({-6, 0, 0});
    box.set_parent(&holder, false);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FollowTest,
    ::testing::Values(
        FollowCase{"StaticMovedInPlaceThenAway", kStatic, move_in_place_then_away, {10, 0, 0}, 0},
        FollowCase{"KinematicMovedInPlaceThenAway", kKinematic, move_in_place_then_away, {10, 0, 0}, 0},
        FollowCase{"StaticMovedWithItsParent", kStatic, move_with_the_holder, {0, 0, 7}, 0},
        FollowCase{"KinematicMovedWithItsParent", kKinematic, move_with_the_holder, {0, 0, 7}, 0},
        FollowCase{"StaticGivenAParentElsewhere", kStatic, hand_to_the_holder_elsewhere, {-6, 0, 0}, 0},
        FollowCase{"StaticChangesLayer",
                   kStatic,
                   [](platform::test::TestWorld&, Object&, Object& box) { box.set_layer(4); },
                   {},
                   4},
        FollowCase{"KinematicChangesLayer",
                   kKinematic,
                   [](platform::test::TestWorld&, Object&, Object& box) { box.set_layer(6); },
                   {},
                   6}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform::physics::test
