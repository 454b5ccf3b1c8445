// The driving camera: it lags in a turn and settles behind again, backs off and rises with
// speed, comes in front of a wall between the bus and its place, stays above the ground, and
// steps through its four views with the camera switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "physics_fixture.hpp"
#include "platform/physics/follow_camera.hpp"

namespace platform::physics::test {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// A bus (a plain object: the camera only watches its transform) on open ground, and the camera.
constexpr const char* kOpenGround = R"({ "format": 1, "objects": [
    { "name": "Ground", "position": [0, -0.5, 0], "components": [
        { "type": "BoxCollider", "size": [400, 1, 400] } ] },
    { "name": "Bus", "position": [0, 0.5, 0], "children": [
        { "name": "DriverSeat", "position": [-0.6, 2.3, 5.2] } ] },
    { "name": "Camera", "components": [ { "type": "FollowCamera", "target": "/Bus" } ] } ] })";

struct FollowCameraTest : PhysicsTest {
    void SetUp() override {
        load(kOpenGround);
        bus = &tw.at("/Bus").transform();
        camera = &tw.at("/Camera").transform();
        follow = &get<FollowCamera>("/Camera");
    }

    // Drives the bus for `seconds`: `speed` metres per second along its heading, turning
    // `turn_rate` degrees per second; `each_frame` sees every frame.
    template <class F>
    void drive(float speed, float turn_rate, float seconds, F each_frame) {
        const float dt = static_cast<float>(platform::test::TestWorld::kFrame);
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            yaw += turn_rate * dt;
            bus->set_rotation(Quat::euler_degrees({0, yaw, 0}));
            bus->set_position(bus->position() + bus->forward() * (speed * dt));
            tw.step();
            each_frame();
        }
    }
    void drive(float speed, float turn_rate, float seconds) {
        drive(speed, turn_rate, seconds, [] {});
    }

    // Degrees between the bus's heading and the line from the camera to the bus, on the ground.
    float angle_off_behind() const {
        Vec3 to_bus = bus->position() - camera->position();
        to_bus.y = 0;
        Vec3 heading = bus->forward();
        heading.y = 0;
        return std::acos(std::clamp(dot(to_bus.normalized(), heading.normalized()), -1.0f, 1.0f)) / kDegrees;
    }
    float distance_behind() const {
        Vec3 gap = bus->position() - camera->position();
        gap.y = 0;
        return gap.length();
    }

    Transform* bus = nullptr;
    Transform* camera = nullptr;
    FollowCamera* follow = nullptr;
    float yaw = 0;
};

TEST_F(FollowCameraTest, LagsInATurnThenSettlesBehind) {
    drive(8, 0, 4);
    EXPECT_LT(angle_off_behind(), 0.5f) << "straight on: right behind";
    float widest = 0;
    drive(8, 45, 2, [&] { widest = std::max(widest, angle_off_behind()); });  // a right-angle turn
    EXPECT_GT(widest, 12) << "in the turn the camera swings wide and the bus's angle shows";
    EXPECT_LT(widest, 60) << "but it keeps the bus in view from behind";
    drive(8, 0, 4);
    EXPECT_LT(angle_off_behind(), 0.5f) << "settled behind again";
    const Vec3 look = follow->look_point();
    EXPECT_GT(dot(camera->forward(), (look - camera->position()).normalized()), 0.999f)
        << "looking at the bus";
}

TEST_F(FollowCameraTest, BacksOffAndRisesWithSpeed) {
    float last_distance = 0, last_height = 0;
    for (const float speed : {0.0f, 8.0f, 20.0f}) {
        SCOPED_TRACE(speed);
        drive(speed, 0, 6);
        EXPECT_GT(distance_behind(), last_distance + 1);
        EXPECT_GT(camera->position().y, last_height + 0.3f);
        last_distance = distance_behind();
        last_height = camera->position().y;
    }
    drive(0, 0, 8);
    EXPECT_NEAR(distance_behind(), follow->current_view().distance, 0.2f)
        << "stopped: back to its resting place";
}

TEST_F(FollowCameraTest, ComesInFrontOfAWallButNotOfAMovingBody) {
    struct Case {
        const char* what;
        const char* body;  // what stands 5 m behind the bus
        bool pulled_in;
    };
    const Case cases[] = {
        {"a wall", R"({ "type": "BoxCollider", "size": [20, 12, 1] })", true},
        {"a traffic car",
         R"({ "type": "BoxCollider", "size": [20, 12, 1] }, { "type": "RigidBody", "is_kinematic": true })",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(std::string(R"({ "format": 1, "objects": [
            { "name": "Ground", "position": [0, -0.5, 0], "components": [
                { "type": "BoxCollider", "size": [400, 1, 400] } ] },
            { "name": "Bus", "position": [0, 0.5, 0] },
            { "name": "Block", "position": [0, 6, -5], "components": [ )") +
             c.body + R"( ] },
            { "name": "Camera", "components": [ { "type": "FollowCamera", "target": "/Bus" } ] } ] })");
        bus = &tw.at("/Bus").transform();
        camera = &tw.at("/Camera").transform();
        tw.step_seconds(3);
        if (c.pulled_in) {
            EXPECT_GT(camera->position().z, -5 + 0.5f) << "in front of the wall, on the bus's side";
            EXPECT_LT(camera->position().z, 0) << "still behind the bus";
        } else {
            EXPECT_LT(camera->position().z, -10) << "moving things are not in the way";
        }
    }
}

TEST_F(FollowCameraTest, NeverGoesBelowTheGround) {
    // A view that wants the camera under the road: the ground stops it.
    follow->views[0].height = -4;
    follow->views[0].look_height = 0.5f;
    drive(6, 0, 3, [&] {
        ASSERT_GE(camera->position().y, FollowCamera::kRadius + FollowCamera::kGroundClearance - 0.01f);
    });
    // A rise behind the bus that the wanted place sinks into: the camera rides over it.
    load(R"({ "format": 1, "objects": [
        { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
        { "name": "Rise", "position": [0, 2.5, -30], "components": [ { "type": "BoxCollider", "size": [40, 5, 40] } ] },
        { "name": "Bus", "position": [0, 0.5, 0] },
        { "name": "Camera", "components": [ { "type": "FollowCamera", "target": "/Bus" } ] } ] })");
    const Transform& cam = tw.at("/Camera").transform();
    for (int i = 0; i < 300; ++i) {
        tw.step();
        if (cam.position().z < -10) {
            ASSERT_GE(cam.position().y, 5 + FollowCamera::kRadius) << "over the rise, not inside it";
        }
    }
}

TEST_F(FollowCameraTest, TheSwitchStepsThroughFourViewsBackToTheChase) {
    yaw = 90;  // the bus faces +X
    drive(0, 0, 3);
    const char* names[] = {"high", "top", "seat", "chase"};
    const float chase_height = camera->position().y;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        follow->next_view();
        EXPECT_EQ(follow->current_view().name, name);
        drive(0, 0, 3);
        const Vec3 p = camera->position();
        if (follow->current_view().name == "high") {
            EXPECT_GT(p.y, chase_height + 3);
            EXPECT_LT(p.x, bus->position().x - 4) << "behind";
        } else if (follow->current_view().name == "top") {
            EXPECT_NEAR(camera->forward().y, -1, 1e-3f) << "straight down";
            EXPECT_GT(dot(camera->up(), Vec3{1, 0, 0}), 0.999f) << "the bus's nose up the picture";
        } else if (follow->current_view().name == "seat") {
            EXPECT_LT(distance(p, tw.at("/Bus/DriverSeat").transform().position()), 1e-3f);
            EXPECT_GT(dot(camera->forward(), bus->forward()), 0.9999f) << "looking down the road";
        }
    }
    EXPECT_EQ(follow->view(), 0);
    EXPECT_NEAR(camera->position().y, chase_height, 0.01f) << "four presses: the chase as it was";
    EXPECT_LT(angle_off_behind(), 0.5f);
}

}  // namespace
}  // namespace platform::physics::test
