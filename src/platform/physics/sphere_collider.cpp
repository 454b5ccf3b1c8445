/*
 * Describes the sphere by its unscaled radius and asks for a rebuild whenever that radius is set.
 */
#include "platform/physics/sphere_collider.hpp"

namespace platform::physics {

ShapeSpec SphereCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeKind::sphere;
    s.radius = radius_;
    return s;
}

void SphereCollider::set_radius(float radius) {
    radius_ = radius;
    rebuild();
}

}  // namespace platform::physics
