// Rigid bodies: falling and resting, kinematic switching and sleeping, frozen axes, teleports,
// force modes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "physics_fixture.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform::physics::test {
namespace {

// A 20 m floor whose top is at y = 0 and a 1 m box above it.
constexpr const char* kDropScene = R"({ "format": 1, "objects": [
    { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
    { "name": "Box", "position": [0, 5, 0], "components": [
        { "type": "RigidBody", "mass": 2 }, { "type": "BoxCollider" } ] } ] })";

using RigidBodyTest = PhysicsTest;

TEST_F(RigidBodyTest, BoxFallsUnderGravityAndRestsOnTheFloor) {
    load(kDropScene);
    tw.step_seconds(0.5);
    // Free fall for 0.5 s: 9.81 / 2 * 0.25 = 1.23 m (within a step of the fixed clock).
    EXPECT_NEAR(position("/Box").y, 5 - 1.23f, 0.12f);
    // Free fall gives 9.81 * 0.5 = 4.9 m/s by now; the looser bound leaves room for the fixed
    // clock.
    EXPECT_LT(get<RigidBody>("/Box").velocity().y, -4.0f);

    tw.step_seconds(3);
    EXPECT_NEAR(position("/Box").y, 0.5f, 0.03f);
    EXPECT_NEAR(position("/Box").x, 0.0f, 1e-3f);
    EXPECT_LT(get<RigidBody>("/Box").velocity().length(), 0.05f);
}

TEST_F(RigidBodyTest, KinematicSwitchHoldsTheBodyAndSwitchingBackResumesTheFall) {
    load(kDropScene);
    auto& body = get<RigidBody>("/Box");
    tw.step_seconds(0.3);
    body.set_kinematic(true);
    // Read after the switch and before the next step, so it is the height the body must keep for
    // the whole second that follows.
    const float held = position("/Box").y;
    EXPECT_LT(held, 5.0f);
    tw.step_seconds(1);
    EXPECT_FLOAT_EQ(position("/Box").y, held);
    EXPECT_EQ(body.velocity().length(), 0.0f);

    body.set_kinematic(false);
    tw.step_seconds(0.3);
    // A fall begun again from rest covers 9.81 / 2 * 0.09 = 0.44 m in 0.3 s and reaches 2.9 m/s,
    // so both bounds hold even though the body stood still while kinematic.
    EXPECT_LT(position("/Box").y, held - 0.3f);
    EXPECT_LT(body.velocity().y, -2.0f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    load(R"({ "format": 1, "objects": [
        { "name": "Pusher", "position": [-3, 0, 0], "components": [
            { "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider", "size": [1, 2, 2] } ] },
        { "name": "Ball", "position": [0, 0, 0], "components": [
            { "type": "RigidBody", "use_gravity": false }, { "type": "SphereCollider" } ] } ] })");
    // Only the object's transform is moved, 90 * 0.05 = 4.5 m from x = -3 to 1.5. The body has to
    // follow it and carry the ball along; the ball has no gravity, so nothing else moves it.
    for (int i = 0; i < 90; ++i) {
        tw.at("/Pusher").transform().translate({0.05f, 0, 0});
        tw.step();
    }
    EXPECT_NEAR(position("/Pusher").x, 1.5f, 1e-4f);
    // The ball is pushed ahead of the pusher's face.
    EXPECT_GT(position("/Ball").x, 1.5f + 0.5f + 0.4f);
}

// Two kinematic bodies moved by scripts, one far above Bullet's sleeping speed (0.8 m/s) and one
// just above it, stop on the same step: both fall asleep together once they have rested for
// Bullet's two seconds, and a move wakes them.
TEST_F(RigidBodyTest, KinematicBodiesFallAsleepAfterTheSameRestAtAnySpeed) {
    load(R"({ "format": 1, "objects": [
        { "name": "Fast", "components": [ { "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider" },
                                          { "type": "Mover", "velocity": [10, 0, 0] } ] },
        { "name": "Steady", "position": [0, 0, 50], "components": [
            { "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider" },
            { "type": "Mover", "velocity": [1, 0, 0] } ] } ] })");
    auto& fast = get<RigidBody>("/Fast");
    auto& steady = get<RigidBody>("/Steady");
    tw.step(50, 0.02);
    ASSERT_FALSE(fast.is_sleeping());
    ASSERT_FALSE(steady.is_sleeping());

    // Mover still calls translate every fixed step, now with a zero vector. Writing an unchanged
    // position must therefore count as rest, or neither body would ever fall asleep.
    get<Mover>("/Fast").velocity = {};
    get<Mover>("/Steady").velocity = {};
    int steps = 0;
    // The cap of 500 steps, 10 s, ends the loop if the body never sleeps; the check on the rest
    // time then fails instead of the test hanging.
    while (!fast.is_sleeping() && steps < 500) {
        tw.step(1, 0.02);
        ++steps;
        EXPECT_EQ(steady.is_sleeping(), fast.is_sleeping()) << "after " << steps << " steps at rest";
    }
    // Two seconds are 100 steps of 0.02 s; the tolerance accepts 98 to 102.
    EXPECT_NEAR(steps * 0.02, 2.0, 0.05);

    // Only one of the two is nudged: waking must concern the moved body alone and leave the other
    // asleep.
    tw.at("/Fast").transform().translate({0.1f, 0, 0});
    tw.step(1, 0.02);
    EXPECT_FALSE(fast.is_sleeping());
    EXPECT_TRUE(steady.is_sleeping());
}

// A kinematic body moved fast still obeys sleep() until it is moved again, and once made dynamic
// it falls, comes to rest and falls asleep like any other body.
TEST_F(RigidBodyTest, FastKinematicBodySleepsWhenToldAndRestsOnceDynamic) {
    load(R"({ "format": 1, "objects": [
        { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
        { "name": "Box", "position": [-5, 3, 0], "components": [
            { "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider" } ] } ] })");
    auto& body = get<RigidBody>("/Box");
    const auto slide = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            tw.at("/Box").transform().translate({0.2f, 0, 0});  // 10 m/s
            tw.step(1, 0.02);
        }
    };
    slide(10);
    // Told to sleep straight after moving at 10 m/s. The speed left from the last move must not
    // wake it during the five steps in which nobody moves it.
    body.sleep();
    EXPECT_TRUE(body.is_sleeping());
    tw.step(5, 0.02);
    EXPECT_TRUE(body.is_sleeping());
    slide(10);
    EXPECT_FALSE(body.is_sleeping());

    body.set_kinematic(false);
    // The drop from y = 3 to 0.5 takes about 0.7 s, so six seconds also cover coming to rest and
    // the two seconds of stillness before sleep.
    tw.step_seconds(6);
    EXPECT_NEAR(position("/Box").y, 0.5f, 0.03f);
    EXPECT_TRUE(body.is_sleeping());
}

TEST_F(RigidBodyTest, MovingADynamicObjectTeleportsItsBodyAndKeepsItsVelocity) {
    load(R"({ "format": 1, "objects": [
        { "name": "Ball", "components": [ { "type": "RigidBody", "use_gravity": false }, { "type": "SphereCollider" } ] } ] })");
    auto& ball = get<RigidBody>("/Ball");
    ball.set_velocity({2, 0, 0});
    tw.step_seconds(0.5);
    // This also puts x back to 0, so the 1 m checked below comes from the second half second
    // alone: 2 m/s * 0.5 s. A teleport that cleared the velocity would leave x at 0.
    tw.at("/Ball").transform().set_position({0, 10, 0});
    tw.step_seconds(0.5);
    EXPECT_NEAR(position("/Ball").y, 10.0f, 1e-4f);
    EXPECT_NEAR(position("/Ball").x, 1.0f, 0.1f);
    EXPECT_NEAR(ball.velocity().x, 2.0f, 1e-3f);
}

// Written without the fixture, which builds its PhysicsWorld before any scene is loaded. Here the
// order is reversed, and the new world must pick up the objects already there: the floor's static
// body and the box's dynamic one.
TEST(PhysicsWorldTest, AdoptsBodiesOfAScenesLoadedBeforeIt) {
    reset_statics();
    platform::test::TestWorld tw;
    register_types(tw.registry());
    ASSERT_TRUE(tw.load(kDropScene));
    PhysicsWorld physics(tw.world());
    tw.runtime().add_system(physics);
    tw.step_seconds(3);
    EXPECT_EQ(physics.body_count(), 2u);
    EXPECT_NEAR(tw.at("/Box").transform().position().y, 0.5f, 0.03f);
    // Locals are destroyed in reverse order, so `physics` goes while `tw` is still alive; it is
    // taken out of the runtime before that.
    tw.runtime().remove_system(physics);
}

struct FreezeCase {
    const char* name;
    // Flags in the order x, y, z, where true means frozen. An empty {} in the table sets all three
    // to false and leaves every axis free.
    std::array<bool, 3> position;
    std::array<bool, 3> rotation;
    Vec3 push;  // velocity change, m/s
    Vec3 spin;  // angular velocity change, rad/s
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

// Frozen axes hold against gravity, pushes and spins, while the free ones move.
TEST_P(FreezeTest, FrozenAxesHold) {
    const FreezeCase& c = GetParam();
    load(R"({ "format": 1, "objects": [
        { "name": "Box", "position": [1, 2, 3], "components": [ { "type": "RigidBody" }, { "type": "BoxCollider" } ] } ] })");
    auto& body = get<RigidBody>("/Box");
    body.set_freeze_position(c.position);
    body.set_freeze_rotation(c.rotation);
    // The box starts at (1, 2, 3) and not at the origin, so a frozen axis that snapped to 0
    // instead of holding its place would show up.
    const Vec3 start = position("/Box");
    body.add_force(c.push, ForceMode::velocity_change);
    body.add_torque(c.spin, ForceMode::velocity_change);
    tw.step_seconds(1);

    const Vec3 moved = position("/Box") - start;
    const Vec3 gravity{0, -9.81f, 0};
    const float d[3] = {moved.x, moved.y, moved.z};
    // The push plus one second of gravity, in m/s, used only to tell which free axes must move.
    // With no push, y still gets -9.81 while x and z get 0 and are not checked.
    const float expected_push[3] = {c.push.x + gravity.x, c.push.y + gravity.y, c.push.z + gravity.z};
    const Vec3 w = body.angular_velocity();
    const float spin[3] = {w.x, w.y, w.z};
    const float asked_spin[3] = {c.spin.x, c.spin.y, c.spin.z};
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        if (c.position[axis]) {
            EXPECT_NEAR(d[axis], 0.0f, 1e-4f);
        } else if (expected_push[axis] != 0) {
            // A loose bound, as the exact distance is not the point here: a 3 m/s push over one
            // second carries the box far beyond it.
            EXPECT_GT(std::abs(d[axis]), 0.5f);
        }
        if (c.rotation[axis]) {
            EXPECT_NEAR(spin[axis], 0.0f, 1e-4f);
        } else if (asked_spin[axis] != 0) {
            // Read a second after the spin was given, so the bound sits well under the 2 rad/s
            // asked for and leaves room for damping.
            EXPECT_GT(std::abs(spin[axis]), 0.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeTest,
    ::testing::Values(FreezeCase{"HeightHeldWhileSliding", {false, true, false}, {}, {3, 0, 0}, {}},
                      FreezeCase{
                          "AllPositionHeldAgainstGravityAndPush", {true, true, true}, {}, {2, 3, 4}, {}},
                      FreezeCase{"UprightBodyTurnsOnlyAboutY", {}, {true, false, true}, {}, {2, 2, 2}},
                      FreezeCase{"NoRotationAtAll", {true, true, true}, {true, true, true}, {}, {1, 2, 3}}),
    [](const auto& info) { return info.param.name; });

struct ForceCase {
    const char* name;
    ForceMode mode;
    float amount;      // along +X
    int steps;         // fixed steps the force is applied for
    float expected_v;  // m/s after those steps, for a 2 kg body at 50 steps a second
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ModesScaleByMassAndTimeAsNamed) {
    const ForceCase& c = GetParam();
    load(R"({ "format": 1, "objects": [
        { "name": "Box", "components": [ { "type": "RigidBody", "mass": 2, "use_gravity": false, "angular_drag": 0 },
                                         { "type": "BoxCollider" } ] } ] })");
    auto& body = get<RigidBody>("/Box");
    // Matches the 0.02 s passed to step() below, so that each round of the loop pairs one
    // add_force with one fixed step.
    tw.world().time().fixed_delta_time = 0.02f;
    for (int i = 0; i < c.steps; ++i) {
        // Added anew for every step: a force lasts for one step only, and one that carried over
        // into later steps would end above the expected speed.
        body.add_force({c.amount, 0, 0}, c.mode);
        tw.step(1, 0.02);
    }
    EXPECT_NEAR(body.velocity().x, c.expected_v, 1e-3f);
}

// Force and impulse are divided by the 2 kg, the other two are not; force and acceleration are
// also multiplied by time. Over 50 steps of 0.02 s, force gives 10 / 2 * 1 = 5 m/s and
// acceleration 10 * 1 = 10. In a single step, impulse gives 10 / 2 = 5 and velocity change the
// full 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::force, 10, 50, 5},
                                           ForceCase{"Acceleration", ForceMode::acceleration, 10, 50, 10},
                                           ForceCase{"Impulse", ForceMode::impulse, 10, 1, 5},
                                           ForceCase{"VelocityChange", ForceMode::velocity_change, 10, 1,
                                                     10}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform::physics::test
