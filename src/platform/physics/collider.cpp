/*
 * Ties a collider's life to the physics world: enabling attaches it, disabling or destruction
 * detaches it. Setters store their value first, then ask for a reshape. While physics_ is null the
 * reshape is skipped, and the stored values wait for the next enable.
 */
#include "platform/physics/collider.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform::physics {

Collider::~Collider() {
    if (physics_) physics_->detach(*this);
}

void Collider::on_enable() {
    if (PhysicsWorld* p = world().services().physics) p->attach(*this);
}

void Collider::on_disable() {
    if (physics_) physics_->detach(*this);
}

void Collider::set_center(const Vec3& c) {
    center_ = c;
    rebuild();
}

void Collider::set_trigger(bool trigger) {
    is_trigger_ = trigger;
    rebuild();
}

void Collider::set_material(const PhysicsMaterial& m) {
    material_ = m;
    rebuild();
}

RigidBody* Collider::attached_rigid_body() const {
    // Flushed first because body_ is set only once the collider has been placed.
    if (physics_) physics_->flush();
    return body_ ? body_->carrier : nullptr;
}

void Collider::rebuild() {
    if (physics_) physics_->reshape(*this);
}

}  // namespace platform::physics
