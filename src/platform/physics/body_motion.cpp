// Body's motion on the desktop's Bullet: a rigid body's settings, velocities, forces and sleep,
// and the bounds and activation of standalone bodies that moved.
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_world.hpp"

namespace platform::physics::detail {

void Body::refresh_bounds() {
    if (world) world->dynamics().updateSingleAabb(bt.get());
}

void Body::set_static_awake(bool awake_now) {
    // Bullet's setActivationState leaves an object in DISABLE_DEACTIVATION as it is, so a carried
    // trigger stays awake whichever value is passed.
    bt->setActivationState(awake_now ? ACTIVE_TAG : ISLAND_SLEEPING);
}

void Body::set_motion(const Motion& m) {
    btRigidBody& r = *rigid_body();
    if (m.kinematic) {
        r.setMassProps(0, btVector3(0, 0, 0));
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet reads a kinematic body's velocity from the gap between these two transforms, so
        // closing it keeps the switch itself from counting as motion.
        r.setInterpolationWorldTransform(r.getWorldTransform());
    } else {
        // A body without colliders turns like a solid ball of half a metre.
        btVector3 inertia = btVector3(1, 1, 1) * (0.1f * m.mass);
        // Needs the final shape, so shape_rigid has to run first. The fallback is 2/5 of the mass
        // times 0.5 squared: 10 kg gives 1 on each axis.
        if (has_shape) r.getCollisionShape()->calculateLocalInertia(m.mass, inertia);
        r.setMassProps(m.mass, inertia);
    }
    // setMassProps marks a zero mass static; a kinematic body is moved, not static.
    int flags = r.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (m.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setCollisionFlags(flags);
    // Without this flag, Bullet would put the world's gravity over the body's own when the body is
    // added to the world.
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(to_bt(m.gravity));
    r.setDamping(m.linear_damping, m.angular_damping);
    r.setLinearFactor(to_bt(m.linear_factor));
    r.setAngularFactor(to_bt(m.angular_factor));
    // Derives the world-space inverse inertia from the values setMassProps stored, so it must
    // follow that call.
    r.updateInertiaTensor();
    // From here on place_rigid goes by this: a dynamic body jumps to a new placement, a kinematic
    // one travels there.
    dynamic = !m.kinematic;
    // Forced, because a plain activate() passes over kinematic objects.
    r.activate(true);
}

bool Body::awake() const {
    return bt->isActive();
}

Vec3 Body::position() const {
    return to_vec3(bt->getWorldTransform().getOrigin());
}

Quat Body::rotation() const {
    return to_quat(bt->getWorldTransform().getRotation());
}

Vec3 Body::center_of_mass() const {
    return to_vec3(rigid_body()->getCenterOfMassPosition());
}

Vec3 Body::linear_velocity() const {
    return to_vec3(rigid_body()->getLinearVelocity());
}

Vec3 Body::angular_velocity() const {
    return to_vec3(rigid_body()->getAngularVelocity());
}

void Body::set_linear_velocity(const Vec3& v) {
    btRigidBody& r = *rigid_body();
    // The factor blanks locked axes: with (1, 0, 1), a velocity of (3, 5, 0) becomes (3, 0, 0).
    r.setLinearVelocity(to_bt(v) * r.getLinearFactor());
    r.activate(true);
}

void Body::set_angular_velocity(const Vec3& w) {
    btRigidBody& r = *rigid_body();
    r.setAngularVelocity(to_bt(w) * r.getAngularFactor());
    r.activate(true);
}

void Body::push(const Vec3& force, const Vec3& torque, bool impulse) {
    btRigidBody& r = *rigid_body();
    if (impulse) {
        r.applyCentralImpulse(to_bt(force));
        r.applyTorqueImpulse(to_bt(torque));
    } else {
        r.applyCentralForce(to_bt(force));
        r.applyTorque(to_bt(torque));
    }
    r.activate(true);
}

void Body::push_at(const Vec3& force, const Vec3& arm, bool impulse) {
    btRigidBody& r = *rigid_body();
    if (impulse) {
        r.applyImpulse(to_bt(force), to_bt(arm));
    } else {
        // The arm adds a torque of arm x force: with free axes, (0, 0, 10) at (2, 0, 0) also turns
        // the body with (0, -20, 0).
        r.applyForce(to_bt(force), to_bt(arm));
    }
    r.activate(true);
}

Vec3 Body::inertia_times(const Vec3& alpha) const {
    // Worked out in the body's principal axes.
    const btRigidBody& r = *rigid_body();
    const btMatrix3x3& basis = r.getWorldTransform().getBasis();
    const btVector3 local = to_bt(alpha) * basis;  // into body axes
    const btVector3& inv = r.getInvInertiaDiagLocal();
    // Bullet stores the inverse inertia, so dividing by it multiplies by the inertia: 3 with an
    // inverse of 0.5 gives 6. A zero inverse marks an axis that cannot turn, as on a kinematic
    // body, and yields 0 instead of a division by zero.
    const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                           inv.z() > 0 ? local.z() / inv.z() : 0);
    return to_vec3(basis * scaled);
}

void Body::stop_and_sleep() {
    btRigidBody& r = *rigid_body();
    // Cleared before sleeping, so that the body does not resume its old motion when it is woken.
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.setActivationState(ISLAND_SLEEPING);
}

void Body::wake() {
    rigid_body()->activate(true);
}

bool Body::sleeping() const {
    // Not the opposite of awake(): a body in DISABLE_SIMULATION is neither awake nor sleeping.
    return rigid_body()->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform::physics::detail
