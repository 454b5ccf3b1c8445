#include "platform/physics/pair_filter.hpp"

#include <btBulletCollisionCommon.h>

#include "platform/physics/body.hpp"

namespace platform::physics::detail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const Body* ba = Body::of(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Body* bb = Body::of(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!ba || !bb) {
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
    }
    return may_touch(*ba, *bb);
}

bool PairFilter::may_touch(const Body& a, const Body& b) const {
    if (!a.has_shape || !b.has_shape || a.group == b.group) return false;
    if (a.trigger || b.trigger) {
        if (!a.moves && !b.moves) return false;
    } else if (!a.dynamic && !b.dynamic) {
        return false;
    }
    return layers_.collide(a.layer, b.layer);
}

}  // namespace platform::physics::detail
