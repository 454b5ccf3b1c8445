// SceneQuery in the browser build: Bullet's ray and contact tests in ammo, filtered here by layer
// mask, triggers and motion. A swept sphere is met along its centre line and stopped `radius`
// short of the surface along the hit normal, which is what the desktop's grown boxes and spheres
// give on faces.
#include <algorithm>
#include <cmath>

#include "platform/physics/body.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/scene_query.hpp"

namespace platform::physics::detail {

namespace {

bool wanted(const Body* b, LayerMask mask, bool hit_triggers) {
    return b && b->has_shape && (mask & layer_bit(b->layer)) != 0 && (hit_triggers || !b->trigger);
}

// The filter groups (web::filter) of every body a query may want: a body that never moves is a
// static shape or a static trigger.
int groups_wanted(bool hit_triggers, bool statics_only) {
    namespace f = web::filter;
    if (statics_only) return f::fixed | (hit_triggers ? f::static_trigger : 0);
    // A kinematic body that meets kinematic bodies has the group bit the queries' rays carry.
    const int solid = f::dynamic | f::kinematic | f::fixed | f::query;
    return hit_triggers ? solid | f::static_trigger | f::moving_trigger : solid;
}

}  // namespace

bool SceneQuery::sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                             RaycastHit& hit, bool statics_only) const {
    const Vec3 dir = direction.normalized();
    if (dir.length() == 0 || !(max_distance > 0)) return false;
    const Vec3 to = origin + dir * max_distance;
    auto is_wanted = [&](const Body* b) {
        return wanted(b, mask_, hit_triggers_) && !(statics_only && b->moves);
    };
    // First the nearest body of the groups wanted, in one crossing with no list: when it is
    // wanted, no nearer one can be. Only when it is not (another layer, a carried shape) are all
    // the bodies on the segment read and sorted here.
    web::BridgeRayHit found;
    const web::BridgeRayHit* nearest = nullptr;
    const Body* body = nullptr;
    if (!world_.bridge().nearest_hit(origin, to, groups_wanted(hit_triggers_, statics_only), found))
        return false;
    if (const Body* b = world_.body(found.body); is_wanted(b)) {
        nearest = &found;
        body = b;
    } else {
        std::vector<web::BridgeRayHit>& hits = world_.ray_hits;
        world_.bridge().raycast(origin, to, hits);
        for (const web::BridgeRayHit& h : hits) {
            const Body* candidate = world_.body(h.body);
            if (!is_wanted(candidate)) continue;
            if (nearest && h.fraction >= nearest->fraction) continue;
            nearest = &h;
            body = candidate;
        }
        if (!nearest) return false;
    }
    const float r = std::max(radius, 0.0f);
    const float facing = std::max(std::abs(dot(dir, nearest->normal)), 0.05f);
    hit.distance = std::max(nearest->fraction * max_distance - r / facing, 0.0f);
    hit.point = r > 0 ? origin + dir * hit.distance : nearest->point;
    hit.normal = nearest->normal;
    const Vec3 local = body->bridge.rotation.conjugate().rotate(nearest->point - body->bridge.position);
    hit.collider = body->collider_at(body->child_near(local));
    hit.object = hit.collider ? &hit.collider->object() : body->object;
    hit.rigid_body = body->carrier;
    return true;
}

void SceneQuery::overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out) const {
    overlap(world_.bridge().query_shape(web::PrimitiveKind::sphere, radius), center, Quat{}, out);
}

void SceneQuery::overlap_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                             std::vector<Collider*>& out) const {
    const int shape =
        world_.bridge().query_shape(web::PrimitiveKind::box, half_extents.x, half_extents.y, half_extents.z);
    overlap(shape, center, rotation, out);
}

void SceneQuery::overlap(int shape, const Vec3& center, const Quat& rotation,
                         std::vector<Collider*>& out) const {
    std::vector<std::pair<int, int>>& hits = world_.overlap_hits;
    world_.bridge().overlap(shape, center, rotation, groups_wanted(hit_triggers_, false), hits);
    for (const auto& [handle, child] : hits) {
        const Body* b = world_.body(handle);
        if (!wanted(b, mask_, hit_triggers_)) continue;
        Collider* c = b->collider_at(b->compound ? child : -1);
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
}

}  // namespace platform::physics::detail
