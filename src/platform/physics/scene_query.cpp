/*
 * Runs sphere casts and overlap tests against Bullet's world and translates the results into
 * colliders, objects and rigid bodies. Casts go through a RayProbe, while both overlap tests place
 * a temporary shape and gather its contacts in the Overlaps callback. The layer mask and trigger
 * choice given to the query apply to all of them.
 */
#include "platform/physics/scene_query.hpp"

#include <algorithm>

#include "platform/physics/body.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/ray_probe.hpp"

namespace platform::physics::detail {

namespace {

// Collision objects with no Body behind them and bodies without a shape are passed over, as are
// those on layers outside the mask.
bool wanted(const btBroadphaseProxy* proxy, LayerMask mask, bool hit_triggers) {
    const Body* b = Body::of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return b && b->has_shape && (mask & layer_bit(b->layer)) != 0 && (hit_triggers || !b->trigger);
}

class Overlaps final : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const btCollisionObject& probe, LayerMask mask, bool hit_triggers, std::vector<Collider*>& out)
        : probe_(probe), mask_(mask), hit_triggers_(hit_triggers), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return wanted(proxy, mask_, hit_triggers_);
    }

    // Called by Bullet for each contact point, so one collider can turn up many times. The
    // returned value has no effect on the search.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int index_a,
                             const btCollisionObjectWrapper* b, int, int index_b) override {
        // Bullet also reports points where the shapes are merely close; a positive distance is a
        // gap, not an overlap.
        if (point.getDistance() > 0) return 0;
        const bool a_is_probe = a->getCollisionObject() == &probe_;
        // Bullet may hand over the pair in either order, so the side that is not the probe is
        // picked, together with its own child index.
        const Body* body = Body::of(a_is_probe ? b->getCollisionObject() : a->getCollisionObject());
        Collider* c = body ? body->collider_at(a_is_probe ? index_b : index_a) : nullptr;
        // The search covers what the caller already had in the list too, so several queries can
        // add to one list without duplicates.
        if (c && std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }

private:
    const btCollisionObject& probe_;
    LayerMask mask_;
    bool hit_triggers_;
    std::vector<Collider*>& out_;
};

// Adds the colliders overlapping `shape` placed at `placement` to `out`, each once.
void overlap_shape(btCollisionWorld& world, LayerMask mask, bool hit_triggers, btCollisionShape& shape,
                   const btTransform& placement, std::vector<Collider*>& out) {
    // The probe is never added to the world and only borrows the shape, which has to live until
    // contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(placement);
    Overlaps overlaps(probe, mask, hit_triggers, out);
    world.contactTest(&probe, overlaps);
}

}  // namespace

bool SceneQuery::sphere_cast(const Vec3& origin, float radius, const Vec3& direction, float max_distance,
                             RaycastHit& hit, bool statics_only) const {
    const Vec3 dir = direction.normalized();
    // The negated comparison turns away NaN along with zero and negative distances. On every false
    // return the caller's hit is left untouched.
    if (dir.length() == 0 || !(max_distance > 0)) return false;
    RayProbe ray(world_.dynamics(), mask_, hit_triggers_);
    ray.set_radius(std::max(radius, 0.0f));
    ray.set_statics_only(statics_only);
    if (!ray.cast(to_bt(origin), to_bt(origin + dir * max_distance))) return false;
    const Body* body = Body::of(ray.object());
    hit.point = to_vec3(ray.point());
    hit.normal = to_vec3(ray.normal());
    // The cast covers max_distance in full, so its fraction scales back to metres: 0.25 of 40 m is
    // 10 m. With a radius this is how far the sphere travelled, not the distance to the contact
    // point.
    hit.distance = static_cast<float>(ray.fraction()) * max_distance;
    hit.collider = body->collider_at(ray.child());
    // Falls back to the body's own object when the child index leads to no collider.
    hit.object = hit.collider ? &hit.collider->object() : body->object;
    hit.rigid_body = body->carrier;
    return true;
}

void SceneQuery::overlap_sphere(const Vec3& center, float radius, std::vector<Collider*>& out) const {
    btSphereShape sphere(radius);
    overlap_shape(world_.dynamics(), mask_, hit_triggers_, sphere, to_bt(center, Quat{}), out);
}

void SceneQuery::overlap_box(const Vec3& center, const Vec3& half_extents, const Quat& rotation,
                             std::vector<Collider*>& out) const {
    btBoxShape box(to_bt(half_extents));
    overlap_shape(world_.dynamics(), mask_, hit_triggers_, box, to_bt(center, rotation), out);
}

}  // namespace platform::physics::detail
