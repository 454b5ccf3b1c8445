#pragma once
// Collider: the base of the shapes that make an object solid or a trigger volume.
//
// A collider whose object (or an ancestor) has an enabled RigidBody is part of that body: its
// shape joins the body's compound and moves with it (a trigger collider stays a volume of its
// own that follows its object at each fixed step, one step behind the body). Any other collider
// is static: it stays where its object is, and when a script moves the object the collider
// follows it at the next fixed step.
//
// Shape fields and the object's scale are read when the collider joins the physics world (on
// enable); after changing them at run time, call rebuild(). A rigid body's compound keeps its
// colliders' placement relative to the body from that moment.
//
// Trigger colliders report on_trigger_enter/stay/exit, solid ones on_collision_enter/stay/exit,
// to every enabled component of the object that owns the contact: the rigid body's object for
// solid colliders of a body, the collider's own object otherwise. Contacts need at least one
// moving party: triggers report rigid bodies (dynamic or kinematic) and colliders moving with
// them; solid colliders report contacts in which at least one side is a dynamic rigid body.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/collision_mesh.hpp"
#include "platform/physics/physics_material.hpp"

namespace platform::physics {

class PhysicsWorld;
class RigidBody;
namespace detail {
class Body;
}

enum class ShapeKind { box, sphere, capsule, convex_mesh, triangle_mesh };

// A collider's shape in its object's local space, before the object's scale.
struct ShapeSpec {
    ShapeKind kind = ShapeKind::box;
    Vec3 size{1, 1, 1};                   // box: full edge lengths
    float radius = 0.5f;                  // sphere, capsule
    float height = 2.0f;                  // capsule: end to end, caps included
    int axis = 1;                         // capsule: 0 along X, 1 along Y, 2 along Z
    const CollisionMesh* mesh = nullptr;  // meshes
};

class Collider : public Component {
public:
    ~Collider() override;

    template <class V>
    void describe(V& v) {
        v.field("center", center_);
        v.field("is_trigger", is_trigger_);
        v.field("material", material_);
    }

    void on_enable() override;
    void on_disable() override;

    virtual ShapeSpec shape() const = 0;

    // Offset of the shape from the object's origin, in its local space.
    const Vec3& center() const { return center_; }
    void set_center(const Vec3& c);
    bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void set_material(const PhysicsMaterial& m);

    // The rigid body this collider is part of or carried by, if any.
    RigidBody* attached_rigid_body() const;

    // Builds the collider again from its current fields and its object's scale.
    void rebuild();

private:
    friend class PhysicsWorld;

    Vec3 center_{};
    bool is_trigger_ = false;
    PhysicsMaterial material_;

    PhysicsWorld* physics_ = nullptr;  // set while the physics world knows this collider
    detail::Body* body_ = nullptr;     // the body it is part of, once placed
    bool pending_ = false;             // waiting to be placed
};

}  // namespace platform::physics
