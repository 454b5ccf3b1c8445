#pragma once
// SceneQuery: ray and overlap tests against the bodies in Bullet's world, filtered by layer
// mask and by whether triggers count. Internal to the physics module; PhysicsWorld's raycast
// and overlap calls run through it.
#include <vector>

#include "platform/physics/layer_matrix.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform::physics::detail {

class BulletWorld;

class SceneQuery {
public:
    SceneQuery(BulletWorld& world, LayerMask mask, bool hit_triggers)
        : world_(world), mask_(mask), hit_triggers_(hit_triggers) {}

    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit) const;
    // The ray swept as a sphere of `radius`, seeing only colliders that never move when
    // `statics_only` (see RayProbe for how shapes are met).
    bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                     RaycastHit& hit, bool statics_only) const;
    // Add the colliders overlapping a sphere, or a box (half extents, rotated), to `out`, each once.
    void overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out) const;
    void overlap_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                     std::vector<Collider*>& out) const;

private:
#if BUSGAME_PHYSICS_BRIDGE
    // The colliders a shape of the bridge's overlaps at this placement, into `out`.
    void overlap(int shape, const Vec3& center, const Quat& rotation, std::vector<Collider*>& out) const;
#endif

    BulletWorld& world_;
    LayerMask mask_;
    bool hit_triggers_;
};

}  // namespace platform::physics::detail
