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

int primitive(web::PrimitiveKind kind, float a, float b = 0, float c = 0) {
    return web::bg_phys_shape_primitive(static_cast<int>(kind), a, b, c, 0);
}

}  // namespace

bool SceneQuery::sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                             RaycastHit& hit, bool statics_only) const {
    const Vec3 dir = direction.normalized();
    if (dir.length() == 0 || !(max_distance > 0)) return false;
    std::vector<web::BridgeRayHit>& hits = world_.ray_hits;
    world_.bridge().raycast(origin, origin + dir * max_distance, hits);
    const web::BridgeRayHit* nearest = nullptr;
    const Body* body = nullptr;
    for (const web::BridgeRayHit& h : hits) {
        const Body* b = world_.body(h.body);
        if (!wanted(b, mask_, hit_triggers_) || (statics_only && b->moves)) continue;
        if (nearest && h.fraction >= nearest->fraction) continue;
        nearest = &h;
        body = b;
    }
    if (!nearest) return false;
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
    const int shape = primitive(web::PrimitiveKind::sphere, radius);
    overlap(shape, center, Quat{}, out);
    web::bg_phys_shape_destroy(shape);
}

void SceneQuery::overlap_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                             std::vector<Collider*>& out) const {
    const int shape = primitive(web::PrimitiveKind::box, half_extents.x, half_extents.y, half_extents.z);
    overlap(shape, center, rotation, out);
    web::bg_phys_shape_destroy(shape);
}

void SceneQuery::overlap(int shape, const Vec3& center, const Quat& rotation,
                         std::vector<Collider*>& out) const {
    std::vector<std::pair<int, int>>& hits = world_.overlap_hits;
    world_.bridge().overlap(shape, center, rotation, hits);
    for (const auto& [handle, child] : hits) {
        const Body* b = world_.body(handle);
        if (!wanted(b, mask_, hit_triggers_)) continue;
        Collider* c = b->collider_at(b->compound ? child : -1);
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
}

}  // namespace platform::physics::detail
