#pragma once
// RigidBody: makes its object move under physics. The colliders on the object and on its
// descendants (down to any descendant with a rigid body of its own) form the body's shape; the
// body's centre of mass is its object's origin. Without colliders the body still moves but
// touches nothing.
//
// Dynamic bodies are moved by Bullet and written back to their objects after every fixed step;
// moving such an object from a script teleports the body (keeping its velocity). Kinematic
// bodies are moved only by their objects' transforms, followed at every fixed step; they push
// dynamic bodies and ignore forces. is_kinematic may be switched at any time: a body turning
// kinematic stops where it is, and starts falling again when switched back. Two kinematic
// bodies pass through each other unnoticed unless both meet kinematic bodies (meets_kinematic):
// then they report their contacts as any touching pair does, though neither pushes the other.
// Static shapes never meet a kinematic body.
//
// Units: kilograms, metres, seconds, newtons; angular velocities in radians per second in
// world space. drag and angular_drag make velocities decay as e^(-drag * t).
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform::physics {

class PhysicsWorld;
namespace detail {
class Body;
}

enum class ForceMode {
    force,            // newtons, spread over the next fixed step
    acceleration,     // m/s², spread over the next fixed step, whatever the mass
    impulse,          // newton-seconds, at once
    velocity_change,  // m/s, at once, whatever the mass
};

class RigidBody : public Component {
public:
    ~RigidBody() override;

    template <class V>
    void describe(V& v) {
        v.field("mass", mass_);
        v.field("drag", drag_);
        v.field("angular_drag", angular_drag_);
        v.field("use_gravity", use_gravity_);
        v.field("is_kinematic", is_kinematic_);
        v.field("meets_kinematic", meets_kinematic_);
        v.field("freeze_position", freeze_position_);  // [x, y, z]: world axes the body cannot move along
        v.field("freeze_rotation", freeze_rotation_);  // [x, y, z]: world axes it cannot turn about
    }

    void on_enable() override;
    void on_disable() override;

    float mass() const { return mass_; }
    void set_mass(float kg);
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);
    bool is_kinematic() const { return is_kinematic_; }
    void set_kinematic(bool kinematic);
    bool meets_kinematic() const { return meets_kinematic_; }
    void set_meets_kinematic(bool meets);
    const std::array<bool, 3>& freeze_position() const { return freeze_position_; }
    const std::array<bool, 3>& freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_position(const std::array<bool, 3>& axes);
    void set_freeze_rotation(const std::array<bool, 3>& axes);

    // Velocities are zero for a body that is not in a physics world.
    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);

    void add_force(const Vec3& force, ForceMode mode = ForceMode::force);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::force);
    // A force applied at a world-space point, which also turns the body.
    void add_force_at_position(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::force);

    // A sleeping body costs nothing until something touches it or a force wakes it.
    void sleep();
    void wake_up();
    bool is_sleeping() const;

private:
    friend class PhysicsWorld;

    // The body in the physics world, built first if this one was enabled since the last step.
    detail::Body* ready_body() const;
    // Pushes the fields to the Bullet body.
    void apply_settings();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    bool meets_kinematic_ = false;
    std::array<bool, 3> freeze_position_{};
    std::array<bool, 3> freeze_rotation_{};

    PhysicsWorld* physics_ = nullptr;  // set while the physics world knows this body
    detail::Body* body_ = nullptr;
    bool pending_ = false;
};

}  // namespace platform::physics
