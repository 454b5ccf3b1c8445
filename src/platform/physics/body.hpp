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
#else
#include <btBulletDynamicsCommon.h>

#include "platform/physics/built_shape.hpp"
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

class Body {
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

    // Puts a standalone body where its object is (at this world placement).
    void place_standalone(const Vec3& position, const Quat& rotation);
    // Puts a rigid body at this placement of its object: a dynamic body jumps, a kinematic one
    // travels. Unless `turned`, the rotation is the body's own already and is kept as it is.
    void place_rigid(const Vec3& position, const Quat& rotation, bool turned = true);
    // A standalone body's bounds follow its new placement (in the world, not asleep).
    void refresh_bounds();
    // A static standalone body is woken for the step after it moved, so that it meets sleeping
    // bodies too, and then put back to sleep.
    void set_static_awake(bool awake);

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
#else
    btRigidBody* rigid_body() const {
        return rigid ? static_cast<btRigidBody*>(bt.get()) : nullptr;
    }
#endif
    // The collider behind a compound child index as Bullet reports it (-1 when not a compound).
    Collider* collider_at(int child) const;

    const std::uint32_t serial;
    std::uint32_t group;              // bodies of one group never touch: a rigid body and what it carries
    Object* object;                   // gets this body's contact events; null once retired
    Ref<Object> object_ref;           // the same, and safe to test once the object is gone
    RigidBody* rigid = nullptr;       // rigid bodies: their component
    RigidBody* carrier = nullptr;     // the rigid body this body moves with (rigid bodies: themselves)
    Collider* collider = nullptr;     // standalone bodies: their collider
    std::vector<Collider*> members;   // rigid bodies: the solid colliders assigned to them
    std::vector<Collider*> children;  // the members that made a shape, in compound child order
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;    // a rigid body Bullet moves (not kinematic)
    bool moves = false;      // a rigid body, or carried by one
    bool has_shape = false;  // takes part in contacts and queries
    bool compound = false;
    bool reshape_queued = false;
    bool retired = false;
    std::string retired_tag;           // the object's tag when the body was retired
    std::size_t slot = 0;              // position in the physics world's list of live bodies of its kind
    std::unique_ptr<BodyWatch> watch;  // standalone bodies while live

    BulletWorld* world = nullptr;  // while in the world

#if BUSGAME_PHYSICS_BRIDGE
    web::BridgeBody bridge;

private:
    void retire_bridge();
    void drop_shapes();
    void send_velocities();
#else
    std::unique_ptr<btCollisionObject> bt;
    std::vector<std::unique_ptr<BuiltShape> > shapes;
    std::unique_ptr<btCompoundShape> compound_shape;
    std::unique_ptr<btEmptyShape> empty_shape;
#endif
};

}  // namespace platform::physics::detail
