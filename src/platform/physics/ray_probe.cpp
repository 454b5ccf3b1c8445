/*
 * Finds the nearest hit along a segment by walking Bullet's broadphase and testing each
 * candidate's shapes itself. Candidates pass from the walker to a filter, then shape by shape to a
 * box, sphere or general test, and each hit ends in keep(). fraction_ is both the best result so
 * far and the limit for later tests, so it only shrinks during a cast. Results stay readable until
 * the next cast resets them.
 */
#include "platform/physics/ray_probe.hpp"

#include <cmath>

#include "platform/physics/body.hpp"

namespace platform::physics::detail {

// Hands the broadphase's candidates to the probe.
class RayProbe::Walker final : public btBroadphaseRayCallback {
public:
    // Fills in what Bullet's tree walk expects: inverse direction, sign per axis and length. A
    // segment 3 long straight down gives inverses (large, -1, large), signs (0, 1, 0) and a length
    // of 3. The large value stands in for dividing by zero.
    Walker(RayProbe& probe, const btVector3& from, const btVector3& to) : probe_(probe) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = dir.dot(to - from);
    }

    // Candidates come in no order of distance and the walk is not cut short after a hit, so each
    // one is tested and keep() picks the nearest.
    bool process(const btBroadphaseProxy* proxy) override {
        probe_.test(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    RayProbe& probe_;
};

bool RayProbe::cast(const btVector3& from, const btVector3& to) {
    from_ = from;
    to_ = to;
    object_ = nullptr;
    fraction_ = 1;
    child_ = -1;
    Walker walker(*this, from, to);
    // Widens the bounds test by the radius on each side, or the walk would miss bodies that only
    // the sphere's edge touches.
    const btVector3 reach(radius_, radius_, radius_);
    world_.getBroadphase()->rayTest(from, to, walker, -reach, reach);
    return object_ != nullptr;
}

void RayProbe::test(const btCollisionObject& o) {
    const Body* b = Body::of(&o);
    if (!b || !b->has_shape || (mask_ & layer_bit(b->layer)) == 0 || (b->trigger && !hit_triggers_) ||
        b->group == skip_group_ || (statics_only_ && b->moves))
        return;
    const btCollisionShape& shape = *o.getCollisionShape();
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // Each child is tested at its own world placement, and its index is kept so that the
        // caller can tell which part was hit.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            test_shape(o, *compound.getChildShape(i), o.getWorldTransform() * compound.getChildTransform(i),
                       i);
    } else {
        test_shape(o, shape, o.getWorldTransform(), -1);
    }
}

void RayProbe::test_shape(const btCollisionObject& o, const btCollisionShape& shape,
                          const btTransform& placement, int child) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit_box(static_cast<const btBoxShape&>(shape), placement, o, child);
            return;
        case SPHERE_SHAPE_PROXYTYPE:
            hit_sphere(static_cast<const btSphereShape&>(shape), placement, o, child);
            return;
        default:
            break;
    }
    btCollisionWorld::ClosestRayResultCallback result(from_, to_);
    // Starts Bullet at the best fraction so far: after a hit at 0.4, one at 0.6 is not reported.
    result.m_closestHitFraction = fraction_;
    btTransform from_placement = btTransform::getIdentity(), to_placement = btTransform::getIdentity();
    from_placement.setOrigin(from_);
    to_placement.setOrigin(to_);
    btCollisionWorld::rayTestSingle(from_placement, to_placement, const_cast<btCollisionObject*>(&o), &shape,
                                    placement, result);
    if (result.hasHit()) keep(o, result.m_closestHitFraction, result.m_hitNormalWorld.normalized(), child);
}

void RayProbe::hit_box(const btBoxShape& box, const btTransform& placement, const btCollisionObject& o,
                       int child) {
    // Slabs in the box's own frame.
    const btTransform inverse = placement.inverse();
    // A rigid transform keeps lengths, so fractions found in the box's frame hold in the world
    // too.
    const btVector3 p = inverse * from_;
    const btVector3 d = inverse.getBasis() * (to_ - from_);
    const btVector3 half = box.getHalfExtentsWithMargin() + btVector3(radius_, radius_, radius_);
    // Starting leave at the best fraction rejects boxes behind an earlier hit. With half extent 1,
    // p = -5 and d = 10 on one axis, enter is 0.4 and leave 0.6; an earlier hit at 0.3 ends the
    // test.
    btScalar enter = 0, leave = fraction_;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the axis limits nothing as
        // long as the start lies between them.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (p[i] < -half[i] || p[i] > half[i]) return;
            continue;
        }
        btScalar t1 = (-half[i] - p[i]) / d[i];
        btScalar t2 = (half[i] - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return;
    }
    if (axis < 0) return;  // starts inside
    btVector3 local_normal(0, 0, 0);
    // The face entered last is the one hit, and its normal points against the travel.
    local_normal[axis] = d[axis] > 0 ? -1 : 1;
    keep(o, enter, placement.getBasis() * local_normal, child);
}

void RayProbe::hit_sphere(const btSphereShape& sphere, const btTransform& placement,
                          const btCollisionObject& o, int child) {
    const btVector3 c = placement.getOrigin();
    const btVector3 d = to_ - from_;
    const btVector3 m = from_ - c;
    const btScalar r = sphere.getRadius() + radius_;
    const btScalar a = d.length2();
    const btScalar b = m.dot(d);
    // Solves a*t*t + 2*b*t + k = 0 for the nearer root. With r = 1 at the origin and a segment
    // from x = -5 to 5, a = 100, b = -50 and k = 24, so disc = 100 and t = 0.4. A probe radius of
    // 0.5 makes r 1.5 and t 0.35.
    const btScalar k = m.length2() - r * r;
    if (k <= 0 || a <= 0) return;  // starts inside, or no length
    const btScalar disc = b * b - a * k;
    if (disc < 0) return;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t >= fraction_) return;
    keep(o, t, (m + d * t) / r, child);
}

// The first hit is taken even at fraction 1, where fraction_ starts; after that only a strictly
// nearer one replaces it, so the first of two equal hits stays.
void RayProbe::keep(const btCollisionObject& o, btScalar fraction, const btVector3& normal, int child) {
    if (fraction >= fraction_ && object_) return;
    object_ = &o;
    fraction_ = fraction;
    normal_ = normal;
    point_ = from_.lerp(to_, fraction);
    child_ = child;
}

}  // namespace platform::physics::detail
