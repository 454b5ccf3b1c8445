#pragma once
// RayProbe: the nearest hit along a segment among the bodies a filter lets through, for queries
// and for the vehicle's suspension rays. Internal to the physics module.
//
// It walks Bullet's broadphase itself and tests each candidate shape: boxes and spheres exactly,
// other shapes through Bullet's own ray test. Bullet's general ray against convex shapes misses
// by centimetres on large ones (a long road slab), which a suspension feels as bumps. A ray that
// starts inside a box or sphere does not hit it.
//
// With a radius the probe is a swept sphere: boxes and spheres are grown by the radius (a box's
// edges and corners count as square, so the sphere stops a little early there), other shapes are
// met by the centre line only. The hit point is then the sphere's centre when it touches.
#include <btBulletCollisionCommon.h>

#include <cstdint>

#include "platform/physics/layer_matrix.hpp"

namespace platform::physics::detail {

class RayProbe {
public:
    // Bodies on layers outside `mask`, triggers unless asked for, and bodies of `skip_group`
    // (0 for none) are not hit.
    RayProbe(btCollisionWorld& world, LayerMask mask, bool hit_triggers, std::uint32_t skip_group = 0)
        : world_(world), mask_(mask), hit_triggers_(hit_triggers), skip_group_(skip_group) {}

    // Makes the probe a sphere of this radius (0: a ray).
    void set_radius(btScalar radius) { radius_ = radius; }
    // Leaves out every body that moves: rigid bodies and the colliders they carry.
    void set_statics_only(bool statics_only) { statics_only_ = statics_only; }

    bool cast(const btVector3& from, const btVector3& to);

    // The nearest hit of the last cast.
    const btCollisionObject* object() const { return object_; }
    const btVector3& point() const { return point_; }
    const btVector3& normal() const { return normal_; }
    btScalar fraction() const { return fraction_; }  // 0 at `from`, 1 at `to`
    int child() const { return child_; }             // compound child index, -1 for a plain shape

private:
    class Walker;

    void test(const btCollisionObject& o);
    void test_shape(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& placement,
                    int child);
    void hit_box(const btBoxShape& box, const btTransform& placement, const btCollisionObject& o, int child);
    void hit_sphere(const btSphereShape& sphere, const btTransform& placement, const btCollisionObject& o,
                    int child);
    void keep(const btCollisionObject& o, btScalar fraction, const btVector3& normal, int child);

    btCollisionWorld& world_;
    LayerMask mask_;
    bool hit_triggers_;
    std::uint32_t skip_group_;
    btScalar radius_ = 0;
    bool statics_only_ = false;

    btVector3 from_{0, 0, 0};
    btVector3 to_{0, 0, 0};
    const btCollisionObject* object_ = nullptr;
    btVector3 point_{0, 0, 0};
    btVector3 normal_{0, 0, 0};
    btScalar fraction_ = 1;
    int child_ = -1;
};

}  // namespace platform::physics::detail
