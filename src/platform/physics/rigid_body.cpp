#include "platform/physics/rigid_body.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform::physics {

using detail::to_bt;
using detail::to_vec3;

namespace {

constexpr float kMinMass = 1e-4f;

btVector3 free_axes(const std::array<bool, 3>& frozen) {
    return {frozen[0] ? 0.0f : 1.0f, frozen[1] ? 0.0f : 1.0f, frozen[2] ? 0.0f : 1.0f};
}

// Bullet damps as v *= (1 - d)^dt; this d makes that v *= e^(-drag * dt).
float damping(float drag) {
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

// Torque that gives the body angular acceleration `alpha`: the inertia tensor times alpha,
// worked out in the body's principal axes.
btVector3 inertia_times(const btRigidBody& r, const btVector3& alpha) {
    const btMatrix3x3& basis = r.getWorldTransform().getBasis();
    const btVector3 local = alpha * basis;  // into body axes
    const btVector3& inv = r.getInvInertiaDiagLocal();
    const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                           inv.z() > 0 ? local.z() / inv.z() : 0);
    return basis * scaled;
}

}  // namespace

RigidBody::~RigidBody() {
    if (physics_) physics_->detach(*this);
}

void RigidBody::on_enable() {
    if (PhysicsWorld* p = world().services().physics) p->attach(*this);
}

void RigidBody::on_disable() {
    if (physics_) physics_->detach(*this);
}

detail::Body* RigidBody::ready_body() const {
    if (physics_ && !body_) physics_->flush();
    return body_;
}

void RigidBody::apply_settings() {
    if (!body_) return;
    btRigidBody& r = *body_->rigid_body();
    body_->release_hold();
    if (is_kinematic_) {
        r.setMassProps(0, btVector3(0, 0, 0));
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        r.setInterpolationWorldTransform(r.getWorldTransform());
    } else {
        const float m = std::max(mass_, kMinMass);
        // A body without colliders turns like a solid ball of half a metre.
        btVector3 inertia = btVector3(1, 1, 1) * (0.1f * m);
        if (body_->has_shape) r.getCollisionShape()->calculateLocalInertia(m, inertia);
        r.setMassProps(m, inertia);
    }
    // setMassProps marks a zero mass static; a kinematic body is moved, not static.
    int flags = r.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (is_kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setCollisionFlags(flags);
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(use_gravity_ && !is_kinematic_ ? to_bt(physics_->gravity()) : btVector3(0, 0, 0));
    r.setDamping(damping(drag_), damping(angular_drag_));
    r.setLinearFactor(free_axes(freeze_position_));
    r.setAngularFactor(free_axes(freeze_rotation_));
    r.updateInertiaTensor();
    body_->dynamic = !is_kinematic_;
    body_->meets_kinematic = is_kinematic_ && meets_kinematic_;
    r.activate(true);
}

void RigidBody::set_mass(float kg) {
    mass_ = kg;
    apply_settings();
}

void RigidBody::set_drag(float drag) {
    drag_ = drag;
    apply_settings();
}

void RigidBody::set_angular_drag(float drag) {
    angular_drag_ = drag;
    apply_settings();
}

void RigidBody::set_use_gravity(bool use) {
    use_gravity_ = use;
    apply_settings();
}

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic == is_kinematic_) return;
    is_kinematic_ = kinematic;
    if (!body_) return;
    apply_settings();
    // Which pairs the body may form depends on it being dynamic.
    body_->readd();
}

void RigidBody::set_meets_kinematic(bool meets) {
    if (meets == meets_kinematic_) return;
    meets_kinematic_ = meets;
    if (!body_) return;
    apply_settings();
    body_->readd();  // pairs are filtered when they form
}

void RigidBody::set_freeze_position(const std::array<bool, 3>& axes) {
    freeze_position_ = axes;
    apply_settings();
}

void RigidBody::set_freeze_rotation(const std::array<bool, 3>& axes) {
    freeze_rotation_ = axes;
    apply_settings();
}

Vec3 RigidBody::velocity() const {
    const detail::Body* b = ready_body();
    return b ? to_vec3(b->rigid_body()->getLinearVelocity()) : Vec3{};
}

void RigidBody::set_velocity(const Vec3& v) {
    detail::Body* b = ready_body();
    if (!b || is_kinematic_) return;
    btRigidBody& r = *b->rigid_body();
    r.setLinearVelocity(to_bt(v) * r.getLinearFactor());
    r.activate(true);
}

Vec3 RigidBody::angular_velocity() const {
    const detail::Body* b = ready_body();
    return b ? to_vec3(b->rigid_body()->getAngularVelocity()) : Vec3{};
}

void RigidBody::set_angular_velocity(const Vec3& w) {
    detail::Body* b = ready_body();
    if (!b || is_kinematic_) return;
    btRigidBody& r = *b->rigid_body();
    r.setAngularVelocity(to_bt(w) * r.getAngularFactor());
    r.activate(true);
}

void RigidBody::add_force(const Vec3& force, ForceMode mode) {
    detail::Body* b = ready_body();
    if (!b || is_kinematic_) return;
    btRigidBody& r = *b->rigid_body();
    const btVector3 f = to_bt(force);
    const btScalar m = std::max(mass_, kMinMass);
    switch (mode) {
        case ForceMode::force:
            r.applyCentralForce(f);
            break;
        case ForceMode::acceleration:
            r.applyCentralForce(f * m);
            break;
        case ForceMode::impulse:
            r.applyCentralImpulse(f);
            break;
        case ForceMode::velocity_change:
            r.applyCentralImpulse(f * m);
            break;
    }
    r.activate(true);
}

void RigidBody::add_torque(const Vec3& torque, ForceMode mode) {
    detail::Body* b = ready_body();
    if (!b || is_kinematic_) return;
    btRigidBody& r = *b->rigid_body();
    const btVector3 t = to_bt(torque);
    switch (mode) {
        case ForceMode::force:
            r.applyTorque(t);
            break;
        case ForceMode::acceleration:
            r.applyTorque(inertia_times(r, t));
            break;
        case ForceMode::impulse:
            r.applyTorqueImpulse(t);
            break;
        case ForceMode::velocity_change:
            r.applyTorqueImpulse(inertia_times(r, t));
            break;
    }
    r.activate(true);
}

void RigidBody::add_force_at_position(const Vec3& force, const Vec3& point, ForceMode mode) {
    detail::Body* b = ready_body();
    if (!b || is_kinematic_) return;
    btRigidBody& r = *b->rigid_body();
    const btVector3 f = to_bt(force);
    const btVector3 arm = to_bt(point) - r.getCenterOfMassPosition();
    const btScalar m = std::max(mass_, kMinMass);
    switch (mode) {
        case ForceMode::force:
            r.applyForce(f, arm);
            break;
        case ForceMode::acceleration:
            r.applyForce(f * m, arm);
            break;
        case ForceMode::impulse:
            r.applyImpulse(f, arm);
            break;
        case ForceMode::velocity_change:
            r.applyImpulse(f * m, arm);
            break;
    }
    r.activate(true);
}

void RigidBody::sleep() {
    detail::Body* b = ready_body();
    if (!b) return;
    b->release_hold();
    btRigidBody& r = *b->rigid_body();
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wake_up() {
    if (detail::Body* b = ready_body()) b->rigid_body()->activate(true);
}

bool RigidBody::is_sleeping() const {
    const detail::Body* b = ready_body();
    return b && b->rigid_body()->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform::physics
