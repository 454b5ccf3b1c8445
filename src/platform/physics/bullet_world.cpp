#include "platform/physics/bullet_world.hpp"

namespace platform::physics::detail {

BulletWorld::BulletWorld(const LayerMatrix& layers)
    : filter_(layers),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Only awake bodies get their bounds recomputed; static shapes sleep until their object moves.
    dynamics_->setForceUpdateAllAabbs(false);
}

}  // namespace platform::physics::detail
