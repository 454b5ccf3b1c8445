/*
 * Assembles a Bullet dynamics world, advances it, and keeps its broadphase pair test in agreement
 * with the bodies inside. A body is announced just before it is added and just after it is
 * removed; each announcement updates the filter's counts, then chooses between the inline bit test
 * and the filter callback. Gravity and the pair and body counts go straight to and from Bullet.
 */
#include "platform/physics/bullet_world.hpp"

#include "platform/physics/bullet_convert.hpp"

namespace platform::physics::detail {

BulletWorld::BulletWorld(const LayerMatrix& layers)
    : filter_(layers),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
    pick_filter();
    // Only awake bodies get their bounds recomputed; static shapes sleep until their object moves.
    dynamics_->setForceUpdateAllAabbs(false);
}

void BulletWorld::step(float dt) {
    // Zero substeps makes Bullet advance once by dt itself, without accumulating time or
    // interpolating.
    dynamics_->stepSimulation(dt, 0);
}

void BulletWorld::entering(const Body& b) {
    // Counted before choosing the filter, because adding the body may create pairs immediately.
    filter_.count(b, true);
    pick_filter();
}

void BulletWorld::left(const Body& b) {
    filter_.count(b, false);
    pick_filter();
}

void BulletWorld::pick_filter() {
    // Without a callback the pair cache tests the filter bits inline, with no call per pair.
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.bits_decide() ? nullptr : &filter_);
}

void BulletWorld::set_gravity(const Vec3& g) {
    dynamics_->setGravity(to_bt(g));
}

std::size_t BulletWorld::candidate_pairs() const {
    return static_cast<std::size_t>(dynamics_->getPairCache()->getNumOverlappingPairs());
}

// Walks every collision object on each call; sleeping and simulation-disabled ones add nothing.
std::size_t BulletWorld::awake_bodies() const {
    const btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
    std::size_t awake = 0;
    for (int i = 0; i < objects.size(); ++i) awake += objects[i]->isActive() ? 1 : 0;
    return awake;
}

}  // namespace platform::physics::detail
