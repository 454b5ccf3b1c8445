#pragma once
// CapsuleCollider: a cylinder with hemispherical caps along one local axis ("direction": 0 X,
// 1 Y, 2 Z). `height` is the whole length, caps included; it is never less than the diameter.
#include "platform/physics/collider.hpp"

namespace platform::physics {

class CapsuleCollider : public Collider {
public:
    template <class V>
    void describe(V& v) {
        Collider::describe(v);
        v.field("radius", radius_);
        v.field("height", height_);
        v.field("direction", direction_);
    }

    ShapeSpec shape() const override;
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void set_dimensions(float radius, float height, int direction);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform::physics
