/*
 * Hands the capsule's fields to physics as an unscaled ShapeSpec.
 */
#include "platform/physics/capsule_collider.hpp"

namespace platform::physics {

ShapeSpec CapsuleCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeKind::capsule;
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

void CapsuleCollider::set_dimensions(float radius, float height, int direction) {
    radius_ = radius;
    height_ = height;
    direction_ = direction;
    // One rebuild after all three writes avoids building a half-changed capsule.
    rebuild();
}

}  // namespace platform::physics
