// BulletWorld in the browser build: the ammo world behind the bridge, and the mirror of the
// bodies' placements and motion that each step brings back.
#include <algorithm>

#include "platform/physics/body.hpp"
#include "platform/physics/bullet_world.hpp"

namespace platform::physics::detail {

BulletWorld::BulletWorld(const LayerMatrix& layers) : filter_(layers), bridge_(Vec3{0, -9.81f, 0}) {}

void BulletWorld::set_gravity(const Vec3& g) {
    bridge_.set_gravity(g);
}

void BulletWorld::enter(Body& b) {
    const auto i = static_cast<std::size_t>(b.bridge.handle - 1);
    if (i >= bodies_.size()) bodies_.resize(i + 1, nullptr);
    bodies_[i] = &b;
}

void BulletWorld::leave(Body& b) {
    const auto i = static_cast<std::size_t>(b.bridge.handle - 1);
    if (i < bodies_.size()) bodies_[i] = nullptr;
    std::erase(awake_, &b);
}

void BulletWorld::step(float dt) {
    bridge_.step(dt);
    // Bodies the step did not move have gone to sleep.
    for (Body* b : awake_) {
        b->bridge.awake = false;
        b->bridge.sleeping = true;
    }
    awake_.clear();
    for (const web::MovedBody& m : bridge_.moved()) {
        Body* b = body(m.body);
        if (!b) continue;
        b->bridge.position = m.position;
        b->bridge.rotation = m.rotation;
        b->bridge.velocity = m.velocity;
        b->bridge.angular_velocity = m.angular_velocity;
        b->bridge.awake = true;
        b->bridge.sleeping = false;
        awake_.push_back(b);
    }
}

std::size_t BulletWorld::candidate_pairs() const {
    return static_cast<std::size_t>(bridge_.counts().first);
}

std::size_t BulletWorld::awake_bodies() const {
    return static_cast<std::size_t>(bridge_.counts().second);
}

}  // namespace platform::physics::detail
