#pragma once
// PairFilter: decides which pairs of bodies Bullet's broadphase keeps, and so which ones the
// narrowphase looks at and contacts can come from. Internal to the physics module.
//
// A pair is kept when both bodies have a shape, they are not of one group (a rigid body and the
// triggers it carries), their layers collide, and something can happen: a trigger needs a moving
// partner (a rigid body or anything carried by one), a solid contact needs a dynamic body, or two
// kinematic bodies that both meet kinematic bodies (RigidBody::meets_kinematic).
// Bodies enter Bullet with filter bits of their kind (group_of, kinds_met_by), so that the pairs
// of kinds that never touch (two static shapes, a kinematic body and a static shape...) are
// turned away on the broadphase's own data, without reading the bodies; a body without a shape
// or on no layer meets no kind. While every layer collides with every other and no body in the
// world shares its group, those bits decide every pair alone (bits_decide): the broadphase then
// asks no callback at all (BulletWorld). The browser's Bullet takes no filter of ours
// (BUSGAME_PHYSICS_BRIDGE): its bodies carry the kind bits only, and may_touch sorts its contacts.
#if !BUSGAME_PHYSICS_BRIDGE
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#endif

#include <cstddef>

#include "platform/physics/layer_matrix.hpp"

namespace platform::physics::detail {

class Body;

#if BUSGAME_PHYSICS_BRIDGE
class PairFilter final {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
#endif
#if !BUSGAME_PHYSICS_BRIDGE
    class PairFilter final : public btOverlapFilterCallback {
    public:
        explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}

        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

        // Counts a body entering or leaving the world, for bits_decide.
        void count(const Body& b, bool entering);
        // Whether the filter bits alone give what may_touch would for every pair in the world.
        bool bits_decide() const { return group_sharers_ == 0 && layers_.all_collide(); }
#endif
        bool may_touch(const Body& a, const Body& b) const;

        // The Bullet filter group of the body's kind, and the mask of the kinds it may touch.
        static int group_of(const Body& b);
        static int kinds_met_by(const Body& b);

    private:
        const LayerMatrix& layers_;
#if !BUSGAME_PHYSICS_BRIDGE
        std::size_t group_sharers_ = 0;  // bodies in the world of a group that is not their own
#endif
    };

}  // namespace platform::physics::detail
