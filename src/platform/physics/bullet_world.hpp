#pragma once
// BulletWorld: the Bullet dynamics world and the parts it is assembled from (collision
// configuration, dispatcher, broadphase, solver, pair filter), created and destroyed together.
// Internal to the physics module.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/layer_matrix.hpp"
#include "platform/physics/pair_filter.hpp"

namespace platform::physics::detail {

class BulletWorld {
public:
    explicit BulletWorld(const LayerMatrix& layers);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

    // One simulation step of exactly dt seconds.
    void step(float dt) { dynamics_->stepSimulation(dt, 0); }

private:
    // In the order they depend on each other, so that they are destroyed the other way round.
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
};

}  // namespace platform::physics::detail
