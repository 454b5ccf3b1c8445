/*
 * Describes a box by its unscaled size and rebuilds whenever that size is set.
 */
#include "platform/physics/box_collider.hpp"

namespace platform::physics {

ShapeSpec BoxCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeKind::box;
    s.size = size_;
    return s;
}

void BoxCollider::set_size(const Vec3& size) {
    size_ = size;
    rebuild();
}

}  // namespace platform::physics
