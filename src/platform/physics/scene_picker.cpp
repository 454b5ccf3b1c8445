/*
 * Turns a screen point into a ray from the showing camera and finds the nearest collider's object,
 * triggers included. Both entry points share hit_under, which fails without a physics world, a
 * camera or a screen of positive size. A tap then goes to the object hit first and to its rigid
 * body's object second.
 */
#include "platform/physics/scene_picker.hpp"

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"

namespace platform::physics {

namespace {

void click_components(Object& object) {
    // Checked for each object just before its clicks, since the first object's handlers may have
    // switched the second one off.
    if (!object.active_in_hierarchy()) return;
    // By index: a click handler may add components to its own object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.enabled()) c.on_pointer_click();
    }
}

bool hit_under(World& world, Vec2 screen_point, Vec2 screen_size, RaycastHit& hit) {
    PhysicsWorld* physics = world.services().physics;
    if (!physics || screen_size.x <= 0 || screen_size.y <= 0) return false;
    std::vector<render::Camera*> cameras;  // a tap is rare: no need to keep this list
    const render::Camera* camera = render::Camera::showing(world, cameras);
    if (!camera) return false;
    // Pixels become fractions of the screen: (400, 150) on 800 x 600 gives (0.5, 0.25), with an
    // aspect ratio of 1.33.
    const auto ray = camera->viewport_ray({screen_point.x / screen_size.x, screen_point.y / screen_size.y},
                                          screen_size.x / screen_size.y);
    return physics->raycast(ray.origin, ray.direction, camera->far_plane, hit, kAllLayers, true) &&
           hit.object;
}

}  // namespace

Object* object_under(World& world, Vec2 screen_point, Vec2 screen_size) {
    RaycastHit hit;
    return hit_under(world, screen_point, screen_size, hit) ? hit.object : nullptr;
}

bool tap_scene(World& world, Vec2 screen_point, Vec2 screen_size) {
    RaycastHit hit;
    if (!hit_under(world, screen_point, screen_size, hit)) return false;
    // Both looked up before any handler runs: a handler may destroy either object.
    Ref<Object> part(hit.object);
    // Left empty when the collider sits on the rigid body's own object, which would otherwise be
    // clicked twice.
    Ref<Object> body(hit.rigid_body && &hit.rigid_body->object() != hit.object ? &hit.rigid_body->object()
                                                                               : nullptr);
    if (part) click_components(*part);
    if (body) click_components(*body);
    return true;
}

}  // namespace platform::physics
