#pragma once
// Body: one Bullet collision object and what the physics world keeps about it. Internal to the
// physics module (only its .cpp files include this header).
//
// A body is either a rigid body, made of the solid colliders under one RigidBody (one shape, or
// a compound when there are several or the one is offset), or a standalone collider: a static
// shape or a trigger volume, possibly carried along by the motion of a rigid body above it.
// The PhysicsWorld owns bodies. Taking one out of the simulation retires it: it leaves Bullet at
// once, but the record stays until the contacts it was part of have reported their exit.
//
// The physics world and the components use only the functions here; the members under
// BUSGAME_PHYSICS_BRIDGE are the browser's (bodies in Bullet compiled to WebAssembly, reached
// through web/bridge_world.hpp), the others the desktop's Bullet objects.
#if BUSGAME_PHYSICS_BRIDGE
#include "platform/physics/web/bridge_body.hpp"
#endif
#if !BUSGAME_PHYSICS_BRIDGE
#include <btBulletDynamicsCommon.h>

#include "platform/physics/built_shape.hpp"
#include "platform/physics/bullet_convert.hpp"
#endif

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform_watch.hpp"

namespace platform {
class Object;
}
namespace platform::physics {
class Collider;
class RigidBody;
}  // namespace platform::physics

namespace platform::physics::detail {

class Body;
class BulletWorld;

// How a rigid body moves, as its RigidBody settings make it.
struct Motion {
    float mass = 1;
    bool kinematic = false;
    Vec3 gravity{};
    float linear_damping = 0;  // Bullet's: velocities shrink by (1 - d) per second
    float angular_damping = 0;
    Vec3 linear_factor{1, 1, 1};  // 0 on an axis the body may not move along / turn about
    Vec3 angular_factor{1, 1, 1};
};

// Files a standalone body on the physics world's list of moved bodies when its object moves
// (or changes layer), so that the step looks only at those.
class BodyWatch final : public TransformWatch {
public:
    BodyWatch(List& moved, Body& watched) : TransformWatch(moved), body(watched) {}
    Body& body;
};

class alignas(64) Body {
public:
    Body(std::uint32_t serial, Object& object);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

#if !BUSGAME_PHYSICS_BRIDGE
    static Body* of(const btCollisionObject* o) {
        return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
    }
#endif

    // A standalone collider's shape and object, placed where its object is (built anew if it was).
    void build_standalone(Collider& c, RigidBody* carried_by, std::uint32_t carrier_group);
    // A rigid body without a shape yet (shape_rigid gives it one).
    void build_rigid(RigidBody& rb);
    // Makes the rigid body's shape from its members as they are placed now. Out of the world only.
    void shape_rigid();

    void add_to(BulletWorld& world);
    void remove_from_world();
    // Takes the body out of Bullet and back in, so that pairs are filtered again.
    void readd();
    // Frees the Bullet side and keeps what contact reports need.
    void retire();
    // What every backend's retire drops: the object's watch, scene links and members, keeping
    // the object's tag for the contact reports still to come.
    void forget_scene();

    // Puts a standalone body where its object is (at this world placement).
    void place_standalone(const Vec3& position, const Quat& rotation);
    // Puts a rigid body at this placement of its object: a dynamic body jumps, a kinematic one
    // travels. Unless `turned`, the rotation is the body's own already and is kept as it is.
    // `dt`: the step a kinematic body travels in, when the step moves it (see held_awake).
    // Inline on the desktop: the step follows every moving body with it.
    void place_rigid(const Vec3& position, const Quat& rotation, bool turned = true, float dt = 0);
    // A standalone body's bounds follow its new placement (in the world, not asleep).
    void refresh_bounds();
    // A static standalone body is woken for the step after it moved, so that it meets sleeping
    // bodies too, and then put back to sleep.
    void set_static_awake(bool awake);
#if BUSGAME_PHYSICS_BRIDGE
    // The bridge's step holds no body awake: there is nothing to give back.
    void release_hold() {}
#endif
#if !BUSGAME_PHYSICS_BRIDGE
    // Holds a kinematic body awake (held_awake), as activate(true) would wake it.
    void hold_awake();
    // Gives a body held awake back to Bullet's sleep check, awake and with its sleep clock as it was.
    void release_hold() {
        if (!held_awake) return;
        held_awake = false;
        bt->forceActivationState(ACTIVE_TAG);
    }
#endif

    // Rigid bodies: motion settings, velocities, forces (accumulated until the step) and
    // impulses (at once), about the centre of mass or at an arm from it, and sleep.
    void set_motion(const Motion& motion);
    bool awake() const;
    Vec3 position() const;
    Quat rotation() const;
    Vec3 center_of_mass() const;
    Vec3 linear_velocity() const;
    Vec3 angular_velocity() const;
    void set_linear_velocity(const Vec3& v);  // along the axes the body may move
    void set_angular_velocity(const Vec3& w);
    void push(const Vec3& force, const Vec3& torque, bool impulse);
    void push_at(const Vec3& force, const Vec3& arm, bool impulse);
    // The torque that turns the body with this angular acceleration (its inertia times it).
    Vec3 inertia_times(const Vec3& alpha) const;
    void stop_and_sleep();
    void wake();
    bool sleeping() const;

#if BUSGAME_PHYSICS_BRIDGE
    // The compound child whose bounds are nearest this point in the body's frame (-1: not a compound).
    int child_near(const Vec3& local_point) const;
#endif
#if !BUSGAME_PHYSICS_BRIDGE
    btRigidBody* rigid_body() const {
        return rigid ? static_cast<btRigidBody*>(bt.get()) : nullptr;
    }
#endif
    // The collider behind a compound child index as Bullet reports it (-1 when not a compound).
    Collider* collider_at(int child) const {
        if (collider) return collider;
        if (compound && child >= 0 && static_cast<std::size_t>(child) < children.size())
            return children[static_cast<std::size_t>(child)];
        return children.empty() ? nullptr : children.front();
    }

    // What the step reads of every moving body and of every touching pair comes first, in the
    // one cache line the class is aligned to: the step runs between Bullet's, which needs the
    // cache too.
#if !BUSGAME_PHYSICS_BRIDGE
    std::unique_ptr<btCollisionObject> bt;
#endif
    Object* object;                // gets this body's contact events; null once retired
    Collider* collider = nullptr;  // standalone bodies: their collider
    RigidBody* rigid = nullptr;    // rigid bodies: their component
    const std::uint32_t serial;
    std::uint32_t group;  // bodies of one group never touch: a rigid body and what it carries
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;          // a rigid body Bullet moves (not kinematic)
    bool meets_kinematic = false;  // a kinematic rigid body that touches others of its kind
    bool moves = false;            // a rigid body, or carried by one
    bool has_shape = false;        // takes part in contacts and queries
    bool compound = false;
    bool reshape_queued = false;
    bool retired = false;
#if !BUSGAME_PHYSICS_BRIDGE
    // A kinematic body that the step moves well above its sleeping speed is held awake
    // (DISABLE_DEACTIVATION) until a step moves it slower or not at all. Bullet would keep it
    // awake and its sleep clock at zero all the same, and skips its sleep check while it is held.
    bool held_awake = false;
    // Bullet's linear sleeping speed of a rigid body, read once when it is built: nothing here
    // changes it, and its own copy lies far into Bullet's record.
    float sleeping_speed = 0;
#endif

    Ref<Object> object_ref;            // the same as `object`, and safe to test once the object is gone
    std::vector<Collider*> children;   // the members that made a shape, in compound child order
    RigidBody* carrier = nullptr;      // the rigid body this body moves with (rigid bodies: themselves)
    std::vector<Collider*> members;    // rigid bodies: the solid colliders assigned to them
    std::string retired_tag;           // the object's tag when the body was retired
    std::size_t slot = 0;              // position in the physics world's list of live bodies of its kind
    std::unique_ptr<BodyWatch> watch;  // standalone bodies while live

    BulletWorld* world = nullptr;  // while in the world

#if BUSGAME_PHYSICS_BRIDGE
    web::BridgeBody bridge;
#endif
#if !BUSGAME_PHYSICS_BRIDGE
    std::vector<std::unique_ptr<BuiltShape>> shapes;
    std::unique_ptr<btCompoundShape> compound_shape;
    std::unique_ptr<btEmptyShape> empty_shape;
#endif
};

#if !BUSGAME_PHYSICS_BRIDGE
inline void Body::place_rigid(const Vec3& position, const Quat& rotation, bool turned, float dt) {
    // Written in place, through setWorldTransform so that Bullet sees the change.
    btTransform& placement = bt->getWorldTransform();
    if (turned) placement.setRotation(to_bt(rotation));
    placement.setOrigin(to_bt(position));
    bt->setWorldTransform(placement);
    if (dynamic) {
        // A dynamic body put somewhere else jumps there, without a velocity from the move.
        bt->setInterpolationWorldTransform(placement);
        bt->activate(true);
        return;
    }
    // Bullet derives a kinematic body's velocity from where it was put last step (its
    // interpolation transform) to where it is put now; twice its sleeping speed and more, the
    // outcome of Bullet's sleep check is known (awake, sleep clock at zero) and float rounding
    // cannot turn it.
    const btRigidBody& r = *rigid_body();
    const btScalar travel2 =
        (placement.getOrigin() - r.getInterpolationWorldTransform().getOrigin()).length2();
    const btScalar fast_travel = 2 * sleeping_speed * dt;
    if (dt > 0 && travel2 >= fast_travel * fast_travel) {
        hold_awake();
    } else {
        release_hold();
        bt->activate(true);
    }
}

inline void Body::hold_awake() {
    // What activate(true) does: awake, sleep clock at zero. A body kept awake by its driver (a
    // vehicle) or left out of the simulation keeps that state.
    const int state = bt->getActivationState();
    if (!held_awake && state != DISABLE_DEACTIVATION && state != DISABLE_SIMULATION) {
        bt->forceActivationState(DISABLE_DEACTIVATION);
        held_awake = true;
    }
    bt->setDeactivationTime(0);
}
#endif

}  // namespace platform::physics::detail
