// The parts of SceneQuery that both Bullet backends share: a ray is a sphere cast of radius 0.
#include "platform/physics/scene_query.hpp"

namespace platform::physics::detail {

bool SceneQuery::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                         RaycastHit& hit) const {
    return sphere_cast(origin, 0, direction, max_distance, hit, false);
}

}  // namespace platform::physics::detail
