/*
 * Holds a body's settings as plain fields and copies them to a Bullet body whenever one exists.
 * Enabling only attaches the component to the physics world; the body itself may come later, and
 * the velocity, force and sleep calls force it into being through ready_body. Setters store their
 * value first and then call apply_settings, which does nothing without a body, so settings can be
 * changed before the component is enabled.
 */
#include "platform/physics/rigid_body.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform::physics {

namespace {

// Bullet takes a mass of zero to mean an immovable body, so zero and negative settings are raised
// to this floor.
constexpr float kMinMass = 1e-4f;

// Bullet multiplies motion along each world axis by its factor, so {false, true, false} becomes
// (1, 0, 1) and blocks y alone.
Vec3 free_axes(const std::array<bool, 3>& frozen) {
    return {frozen[0] ? 0.0f : 1.0f, frozen[1] ? 0.0f : 1.0f, frozen[2] ? 0.0f : 1.0f};
}

// Bullet damps as v *= (1 - d)^dt; this d makes that v *= e^(-drag * dt).
float damping(float drag) {
    // Negative drag counts as none, since it would make the body speed up. A drag of 1 gives about
    // 0.632, which leaves 0.368 of the velocity after one second.
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

}  // namespace
// A component destroyed while still attached must leave the physics world, which would otherwise
// keep a pointer to it.
RigidBody::~RigidBody() {
    if (physics_) physics_->detach(*this);
}

void RigidBody::on_enable() {
    if (PhysicsWorld* p = world().services().physics) p->attach(*this);
}

void RigidBody::on_disable() {
    if (physics_) physics_->detach(*this);
}

// Flushing here lets a script enable a body and push it in the same frame. The result is still
// null when the component is not attached, so callers check it.
detail::Body* RigidBody::ready_body() const {
    if (physics_ && !body_) physics_->flush();
    return body_;
}

void RigidBody::apply_settings() {
    if (!body_) return;
    detail::Motion m;
    m.mass = std::max(mass_, kMinMass);
    m.kinematic = is_kinematic_;
    // A kinematic body gets zero gravity whatever use_gravity says; the field keeps its value and
    // counts again once the body turns dynamic.
    m.gravity = use_gravity_ && !is_kinematic_ ? physics_->gravity() : Vec3{};
    m.linear_damping = damping(drag_);
    m.angular_damping = damping(angular_drag_);
    m.linear_factor = free_axes(freeze_position_);
    m.angular_factor = free_axes(freeze_rotation_);
    body_->release_hold();
    body_->set_motion(m);
    physics_->motion_changed();
    // The wish to meet kinematic bodies reaches the body only while it is kinematic itself.
    body_->meets_kinematic = is_kinematic_ && meets_kinematic_;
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
    // The new settings go in before the body is added again, so that its pairs form under the new
    // state.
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
    return b ? b->linear_velocity() : Vec3{};
}

void RigidBody::set_velocity(const Vec3& v) {
    detail::Body* b = ready_body();
    if (b && !is_kinematic_) b->set_linear_velocity(v);
}

Vec3 RigidBody::angular_velocity() const {
    const detail::Body* b = ready_body();
    return b ? b->angular_velocity() : Vec3{};
}

void RigidBody::set_angular_velocity(const Vec3& w) {
    detail::Body* b = ready_body();
    if (b && !is_kinematic_) b->set_angular_velocity(w);
}

void RigidBody::add_force(const Vec3& force, ForceMode mode) {
    detail::Body* b = ready_body();
    if (!b || is_kinematic_) return;
    // The same floor as in apply_settings, so that the mass cancels out: an acceleration of 2 on
    // 12000 kg is pushed as 24000 N and yields 2 again.
    const float m = std::max(mass_, kMinMass);
    const bool per_mass = mode == ForceMode::acceleration || mode == ForceMode::velocity_change;
    const bool impulse = mode == ForceMode::impulse || mode == ForceMode::velocity_change;
    b->push(per_mass ? force * m : force, {}, impulse);
}

void RigidBody::add_torque(const Vec3& torque, ForceMode mode) {
    detail::Body* b = ready_body();
    if (!b || is_kinematic_) return;
    const bool per_inertia = mode == ForceMode::acceleration || mode == ForceMode::velocity_change;
    const bool impulse = mode == ForceMode::impulse || mode == ForceMode::velocity_change;
    // Turning has no single mass, so the per-mass modes multiply by the body's inertia instead.
    b->push({}, per_inertia ? b->inertia_times(torque) : torque, impulse);
}

void RigidBody::add_force_at_position(const Vec3& force, const Vec3& point, ForceMode mode) {
    detail::Body* b = ready_body();
    if (!b || is_kinematic_) return;
    const float m = std::max(mass_, kMinMass);
    const bool per_mass = mode == ForceMode::acceleration || mode == ForceMode::velocity_change;
    const bool impulse = mode == ForceMode::impulse || mode == ForceMode::velocity_change;
    // The lever arm runs from the centre of mass to the point, both in world space; a push through
    // the centre itself does not turn the body.
    b->push_at(per_mass ? force * m : force, point - b->center_of_mass(), impulse);
}

void RigidBody::sleep() {
    detail::Body* b = ready_body();
    if (!b) return;
    b->release_hold();
    b->stop_and_sleep();
}

void RigidBody::wake_up() {
    if (detail::Body* b = ready_body()) b->wake();
}

bool RigidBody::is_sleeping() const {
    const detail::Body* b = ready_body();
    return b && b->sleeping();
}

}  // namespace platform::physics
