#pragma once
// SceneQuery: ray and overlap tests against the bodies in Bullet's world, filtered by layer
// mask and by whether triggers count. Internal to the physics module; PhysicsWorld's raycast
// and overlap calls run through it.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/layer_matrix.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform::physics::detail {

class SceneQuery {
public:
    SceneQuery(btCollisionWorld& world, LayerMask mask, bool hit_triggers)
        : world_(world), mask_(mask), hit_triggers_(hit_triggers) {}

    bool raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit) const;
    // The ray swept as a sphere of `radius`, seeing only colliders that never move when
    // `statics_only` (see RayProbe for how shapes are met).
    bool sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                     RaycastHit& hit, bool statics_only) const;
    // Adds the colliders overlapping `shape` placed at `placement` to `out`, each once.
    void overlap(btCollisionShape& shape, const btTransform& placement, std::vector<Collider*>& out) const;

private:
    btCollisionWorld& world_;
    LayerMask mask_;
    bool hit_triggers_;
};

}  // namespace platform::physics::detail
