#pragma once
// BoxCollider: a box of `size` (full edge lengths, metres) around the collider's center.
#include "platform/physics/collider.hpp"

namespace platform::physics {

class BoxCollider : public Collider {
public:
    template <class V>
    void describe(V& v) {
        Collider::describe(v);
        v.field("size", size_);
    }

    ShapeSpec shape() const override;
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& size);

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace platform::physics
