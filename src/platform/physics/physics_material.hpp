#pragma once
// Surface properties of a collider. Bullet combines the two sides of a contact by multiplying
// them, so two surfaces of friction 0.6 slide at 0.36 and a bounciness of 0 on either side
// gives no bounce. A rigid body made of several colliders uses the material of its first one.
namespace platform::physics {

struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;  // 0..1, the restitution

    template <class V>
    void describe(V& v) {
        v.field("friction", friction);
        v.field("bounciness", bounciness);
    }
};

}  // namespace platform::physics
