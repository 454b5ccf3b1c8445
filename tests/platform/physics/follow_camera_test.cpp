// The follow camera settles behind and above its target, looking at it, and moves to a new target.
#include <gtest/gtest.h>

#include "platform/render/follow_camera.hpp"
#include "platform/render/register_types.hpp"
#include "support/test_world.hpp"

namespace platform::render {
namespace {

constexpr const char* kFollowScene = R"({ "format": 1, "objects": [
    { "name": "Bus", "position": [10, 0, 5], "euler": [0, 90, 0] },
    { "name": "Taxi", "position": [-20, 0, 0], "euler": [0, 180, 0] },
    { "name": "Camera", "components": [
        { "type": "FollowCamera", "target": "/Bus", "distance": 8, "height": 3, "look_height": 1,
          "damping": 4, "rotation_damping": 8 } ] } ] })";

void expect_settled_behind(const Transform& camera, const Vec3& expected, const Vec3& look_at) {
    EXPECT_NEAR(distance(camera.position(), expected), 0, 0.01f);
    const Vec3 to_target = (look_at - camera.position()).normalized();
    EXPECT_GT(dot(camera.forward(), to_target), 0.9999f);
}

TEST(FollowCamera, ConvergesBehindItsTargetAndSwitchesTargets) {
    test::TestWorld tw;
    register_types(tw.registry());
    ASSERT_TRUE(tw.load(kFollowScene));
    auto& follow = tw.component<FollowCamera>("/Camera");
    const Transform& camera = tw.at("/Camera").transform();

    // The bus faces +X: the camera rests 8 m towards -X and 3 m up.
    tw.step();
    const float first_gap = distance(camera.position(), {2, 3, 5});
    EXPECT_GT(first_gap, 1) << "damped: it does not jump there";
    tw.step_seconds(3);
    expect_settled_behind(camera, {2, 3, 5}, {10, 1, 5});

    // The target moving on: the camera follows and settles again.
    tw.at("/Bus").transform().set_position({10, 0, 25});
    tw.step_seconds(3);
    expect_settled_behind(camera, {2, 3, 25}, {10, 1, 25});

    follow.set_target(&tw.at("/Taxi"));
    tw.step_seconds(4);
    expect_settled_behind(camera, {-20, 3, 8}, {-20, 1, 0});

    follow.damping = 0;
    follow.rotation_damping = 0;
    follow.set_target(&tw.at("/Bus"));
    tw.step();
    expect_settled_behind(camera, {2, 3, 25}, {10, 1, 25});
}

}  // namespace
}  // namespace platform::render
