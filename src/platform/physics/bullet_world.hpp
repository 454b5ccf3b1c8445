#pragma once
// BulletWorld: the Bullet dynamics world and the parts it is assembled from (collision
// configuration, dispatcher, broadphase, solver, pair filter), created and destroyed together.
// Internal to the physics module. In the browser (BUSGAME_PHYSICS_BRIDGE) it is Bullet compiled
// to WebAssembly behind web/bridge_world.hpp; the functions above the members are the same.
#if BUSGAME_PHYSICS_BRIDGE
#include "platform/physics/web/bridge_world.hpp"
#endif
#if !BUSGAME_PHYSICS_BRIDGE
#include <btBulletDynamicsCommon.h>
#endif

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/layer_matrix.hpp"
#include "platform/physics/pair_filter.hpp"

namespace platform::physics::detail {

class Body;

class BulletWorld {
public:
    explicit BulletWorld(const LayerMatrix& layers);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // One simulation step of exactly dt seconds.
    void step(float dt);
    void set_gravity(const Vec3& g);
    const PairFilter& filter() const { return filter_; }

    // Pairs of bodies whose bounds overlap, and the bodies awake.
    std::size_t candidate_pairs() const;
    std::size_t awake_bodies() const;

#if BUSGAME_PHYSICS_BRIDGE
    web::BridgeWorld& bridge() {
        return bridge_;
    }
    const web::BridgeWorld& bridge() const {
        return bridge_;
    }

    // Bodies in the world by their bridge handle, for the step's results and the queries.
    void enter(Body& b);
    void leave(Body& b);
    Body* body(int handle) const {
        const auto i = static_cast<std::size_t>(handle - 1);
        return handle > 0 && i < bodies_.size() ? bodies_[i] : nullptr;
    }
    // Lists the scene queries fill, kept from one query to the next.
    std::vector<web::BridgeRayHit> ray_hits;
    std::vector<std::pair<int, int>> overlap_hits;

private:
    PairFilter filter_;
    web::BridgeWorld bridge_;
    std::vector<Body*> bodies_;  // by handle - 1
    std::vector<Body*> awake_;   // rigid bodies the last step moved
#endif
#if !BUSGAME_PHYSICS_BRIDGE
    btDiscreteDynamicsWorld& dynamics() {
        return *dynamics_;
    }
    btCollisionDispatcher& dispatcher() {
        return *dispatcher_;
    }

    // A body about to enter Bullet (which may pair it at once) and one that has left it: the
    // broadphase asks the pair filter only while its bits do not decide alone (bits_decide).
    void entering(const Body& b);
    void left(const Body& b);

private:
    void pick_filter();

    // In the order they depend on each other, so that they are destroyed the other way round.
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
#endif
};

}  // namespace platform::physics::detail
