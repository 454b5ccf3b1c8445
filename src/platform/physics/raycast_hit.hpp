#pragma once
// What PhysicsWorld::raycast reports about the nearest collider on the ray.
#include "platform/core/math.hpp"

namespace platform {
class Object;
}

namespace platform::physics {

class Collider;
class RigidBody;

struct RaycastHit {
    Vec3 point{};                     // where the ray meets the surface, in world space
    Vec3 normal{};                    // surface normal there, unit length, facing the ray's origin side
    float distance = 0;               // metres from the ray's origin
    Collider* collider = nullptr;     // the collider hit
    Object* object = nullptr;         // the collider's object
    RigidBody* rigid_body = nullptr;  // the rigid body the collider belongs to; null for static colliders
};

}  // namespace platform::physics
