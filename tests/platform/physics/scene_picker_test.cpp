// Taps on the 3D scene: a press the UI does not take, let go where it began, reaches the object
// whose collider is under it (and the rigid body it is part of); a drag, a press the UI takes
// or a point over nothing reaches no object.
#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/physics/scene_picker.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/register_types.hpp"
#include "platform/ui/register_types.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace platform::physics::test {
namespace {

class TapLog : public Component {
public:
    void on_pointer_click() override { ++taps; }
    int taps = 0;
};

// The camera at the origin looks along +Z over a 1280x720 screen; the sign stands 10 m ahead in
// the middle, the bus 10 m ahead to the right (screen x about 1000), a panel covers the top left.
constexpr const char* kScene = R"({ "format": 1, "objects": [
  { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
  { "name": "Sign", "position": [0, 0, 10], "components": [
      { "type": "BoxCollider", "size": [2, 2, 0.2], "is_trigger": true }, { "type": "TapLog" } ] },
  { "name": "Bus", "position": [6, 0, 10], "components": [
      { "type": "RigidBody", "use_gravity": false, "is_kinematic": true }, { "type": "TapLog" } ],
    "children": [ { "name": "Chassis", "components": [ { "type": "BoxCollider", "size": [2, 2, 2] },
                                                        { "type": "TapLog" } ] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Panel", "components": [
        { "type": "RectLayout", "anchored_position": [-440, 200], "size_delta": [400, 320] },
        { "type": "Image" } ] } ] } ] })";

struct ScenePickerTest : PhysicsTest {
    ScenePickerTest() {
        render::register_types(tw.registry());
        ui::register_types(tw.registry());
        tw.registry().add<TapLog>("TapLog");
        ui.set_world_tap([this](World& world, Vec2 p) { tap_scene(world, p, ui.screen_size()); });
        tw.runtime().add_system(ui);
        load(kScene);
        tw.step();
    }
    int taps(std::string_view path) { return get<TapLog>(path).taps; }

    ui::UiDispatcher ui;
};

TEST_F(ScenePickerTest, ATapReachesTheObjectUnderItAndNothingElse) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int sign, chassis, bus;
    } cases[] = {
        {"a tap on the sign", {640, 360}, {640, 360}, 1, 0, 0},
        {"a tap on the bus's chassis: the part and its body", {1000, 360}, {1004, 362}, 0, 1, 1},
        {"a tap over nothing", {640, 700}, {640, 700}, 0, 0, 0},
        {"a drag that starts on the sign", {640, 360}, {840, 360}, 0, 0, 0},
        {"a press the panel takes, let go over the sign", {100, 620}, {640, 360}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int sign = taps("/Sign"), chassis = taps("/Bus/Chassis"), bus = taps("/Bus");
        ui.pointer_down(c.down);
        ui.pointer_up(c.up);
        tw.step();
        EXPECT_EQ(taps("/Sign") - sign, c.sign);
        EXPECT_EQ(taps("/Bus/Chassis") - chassis, c.chassis);
        EXPECT_EQ(taps("/Bus") - bus, c.bus);
    }
    EXPECT_EQ(object_under(tw.world(), {640, 360}, ui.screen_size()), &tw.at("/Sign"));
}

TEST_F(ScenePickerTest, TheRayLeavesTheCameraThroughThePointOnTheScreen) {
    auto& camera = get<render::Camera>("/Camera");
    for (const Vec2 viewport : {Vec2{0.5f, 0.5f}, Vec2{0.9f, 0.2f}, Vec2{0.1f, 0.8f}}) {
        const auto ray = camera.viewport_ray(viewport, 16.0f / 9.0f);
        const Vec3 seen = camera.world_to_viewport(ray.origin + ray.direction * 25.0f, 16.0f / 9.0f);
        EXPECT_NEAR(seen.x, viewport.x, 1e-4f);
        EXPECT_NEAR(seen.y, viewport.y, 1e-4f);
        EXPECT_NEAR(ray.origin.z, camera.near_plane, 1e-4f) << "from the near plane";
    }
}

}  // namespace
}  // namespace platform::physics::test
