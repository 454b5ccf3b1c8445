#pragma once
// SphereCollider: a sphere of `radius` metres around the collider's center. Under a non-uniform
// scale the largest axis of the scale sets the radius.
#include "platform/physics/collider.hpp"

namespace platform::physics {

class SphereCollider : public Collider {
public:
    template <class V>
    void describe(V& v) {
        Collider::describe(v);
        v.field("radius", radius_);
    }

    ShapeSpec shape() const override;
    float radius() const { return radius_; }
    void set_radius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace platform::physics
