#pragma once
// Taps on the 3D scene. A pointer pressed and let go where no UI element takes it (the UI
// dispatcher's world tap) is cast as a ray from the camera showing the picture, through that
// point, into the physics scene. The nearest collider's object, and the rigid body's object when
// the collider is a part of one, hear on_pointer_click. Triggers count: a tappable sign or
// billboard needs no solid body.
#include "platform/core/math.hpp"

namespace platform {
class Object;
class World;
}  // namespace platform

namespace platform::physics {

// The object of the nearest collider under a screen point (pixels, origin at the lower left),
// or nullptr: no camera, no physics, or nothing there within the camera's far plane.
Object* object_under(World& world, Vec2 screen_point, Vec2 screen_size);
// Delivers a tap at the point; whether an object was there.
bool tap_scene(World& world, Vec2 screen_point, Vec2 screen_size);

}  // namespace platform::physics
