#include "platform/physics/pair_filter.hpp"

#include "platform/physics/body.hpp"

namespace platform::physics::detail {

namespace {

// The kinds of body as filter bits. Dynamic bodies and moving triggers may touch any kind.
enum Kind : int {
    kDynamic = 1,  // Bullet's default group: every kind meets it, so Bullet's own queries see all
    kKinematic = 2,
    kStatic = 4,
    kStaticTrigger = 8,
    kMovingTrigger = 16,
    kMeetingKinematic = 32,  // a kinematic body that also meets the other kinematic bodies of its kind
};
constexpr int kEveryKind =
    kDynamic | kKinematic | kStatic | kStaticTrigger | kMovingTrigger | kMeetingKinematic;

}  // namespace

int PairFilter::group_of(const Body& b) {
    if (b.rigid) return b.dynamic ? kDynamic : b.meets_kinematic ? kMeetingKinematic : kKinematic;
    if (b.trigger) return b.moves ? kMovingTrigger : kStaticTrigger;
    return kStatic;
}

int PairFilter::kinds_met_by(const Body& b) {
    if (!b.has_shape || layer_bit(b.layer) == 0) return 0;
    switch (group_of(b)) {
        case kKinematic:
            return kDynamic | kStaticTrigger | kMovingTrigger;
        case kMeetingKinematic:
            return kDynamic | kStaticTrigger | kMovingTrigger | kMeetingKinematic;
        case kStatic:
            return kDynamic | kMovingTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kMeetingKinematic | kMovingTrigger;
        default:
            return kEveryKind;
    }
}

#if !BUSGAME_PHYSICS_BRIDGE
void PairFilter::count(const Body& b, bool entering) {
    // A body's group is its own serial unless it is carried along by another body.
    if (b.group == b.serial) return;
    if (entering) {
        ++group_sharers_;
    } else {
        --group_sharers_;
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    const Body* ba = Body::of(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Body* bb = Body::of(static_cast<const btCollisionObject*>(b->m_clientObject));
    return !ba || !bb || may_touch(*ba, *bb);
}
#endif

bool PairFilter::may_touch(const Body& a, const Body& b) const {
    if (!a.has_shape || !b.has_shape || a.group == b.group) return false;
    if (a.trigger || b.trigger) {
        if (!a.moves && !b.moves) return false;
    } else if (!a.dynamic && !b.dynamic && !(a.meets_kinematic && b.meets_kinematic)) {
        return false;
    }
    return layers_.collide(a.layer, b.layer);
}

}  // namespace platform::physics::detail
