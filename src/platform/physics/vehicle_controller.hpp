#pragma once
// VehicleController: drives the RigidBody on its object as a wheeled vehicle (Bullet's raycast
// vehicle: each wheel is a suspension ray; the body carries the chassis collider).
//
// The vehicle is separate from its driver: whoever drives calls set_input with a DrivingInput
// (keys, touch widgets, tilt or the autopilot), and every fixed step, before the physics step,
// the controller turns the last input into drive, brakes and steering (DriveModel).
// engine_on off: no drive, brakes and steering still work. vehicle_enabled off: input is
// ignored and the vehicle holds itself with its brakes (a parked or disabled bus).
//
// Conventions: +Z of the object is forward, +X right; speeds are signed (positive forward) in
// km/h; steering angles are degrees, positive to the right; drive and brakes are accelerations
// (m/s^2) of the whole vehicle, whatever its mass. The wheel defaults describe a 12 m city bus
// (give the RigidBody mass 12000 and a BoxCollider of about 2.5 x 3 x 12 m); the handling
// defaults are DriveSettings'.
#include <cstddef>
#include <memory>

#include "platform/core/component.hpp"
#include "platform/physics/drive_model.hpp"
#include "platform/physics/driving_input.hpp"
#include "platform/physics/wheel_setup.hpp"

namespace platform::physics {

class PhysicsWorld;
namespace detail {
class VehicleRig;
}

class VehicleController : public Component {
public:
    VehicleController();
    ~VehicleController() override;

    template <class V>
    void describe(V& v) {
        v.field("wheels", wheels_.wheels);
        v.field("wheel_radius", wheels_.radius);
        v.field("suspension_rest_length", wheels_.rest_length);
        v.field("suspension_travel", wheels_.travel);
        v.field("suspension_stiffness", wheels_.stiffness);
        v.field("damping_compression", wheels_.damping_compression);
        v.field("damping_relaxation", wheels_.damping_relaxation);
        v.field("friction_slip", wheels_.friction_slip);
        v.field("roll_influence", wheels_.roll_influence);
        DriveSettings& d = model_.settings;
        v.field("acceleration", d.acceleration);
        v.field("reverse_acceleration", d.reverse_acceleration);
        v.field("top_speed_kmh", d.top_speed_kmh);
        v.field("reverse_speed_kmh", d.reverse_speed_kmh);
        v.field("brake_deceleration", d.brake_deceleration);
        v.field("handbrake_deceleration", d.handbrake_deceleration);
        v.field("engine_braking", d.engine_braking);
        v.field("gear_change_delay_s", d.gear_change_delay_s);
        v.field("max_steer_angle", d.max_steer_angle);
        v.field("high_speed_steer_angle", d.high_speed_steer_angle);
        v.field("full_lock_speed_kmh", d.full_lock_speed_kmh);
        v.field("high_speed_kmh", d.high_speed_kmh);
        v.field("steer_rate", d.steer_rate);
        v.field("engine_on", engine_on_);
        v.field("vehicle_enabled", vehicle_enabled_);
    }

    void on_enable() override;
    void on_disable() override;
    // Counts the bus's knocks against anything solid (walls, barriers, cars) for the sound.
    void on_collision_enter(const Contact& contact) override;

    void set_input(const DrivingInput& input) { input_ = input; }
    const DrivingInput& input() const { return input_; }

    bool engine_on() const { return engine_on_; }
    void set_engine_on(bool on) { engine_on_ = on; }
    bool vehicle_enabled() const { return vehicle_enabled_; }
    void set_vehicle_enabled(bool enabled) { vehicle_enabled_ = enabled; }

    float speed_kmh() const;
    // Signed speed along the vehicle's right axis: a bus sliding or skidding through a turn.
    float sideways_speed_kmh() const;
    float steer_angle() const { return model_.steer_angle(); }
    float steer_limit() const { return model_.steer_limit(speed_kmh()); }
    DriveModel::Gear gear() const { return model_.gear(); }
    // The command of the last fixed step (for engine sound and lights).
    const DriveCommand& last_command() const { return command_; }

    // Collisions begun since the vehicle was made, and the speed in m/s at which the vehicle
    // met the last one head on (along the contact's normal): how hard it hit.
    unsigned impact_count() const { return impact_count_; }
    float last_impact_mps() const { return last_impact_mps_; }

    std::size_t wheel_count() const { return wheels_.wheels.size(); }
    // Whether the wheel's suspension ray found ground in the last step.
    bool wheel_grounded(std::size_t index) const;
    const WheelSetup& wheel_setup() const { return wheels_; }
    const DriveSettings& drive_settings() const { return model_.settings; }

private:
    friend class PhysicsWorld;

    // Before the physics step: input to wheel forces.
    void drive(float dt);
    // After it: wheel mesh objects follow their wheels.
    void place_wheels();

    WheelSetup wheels_;
    DriveModel model_;
    DrivingInput input_;
    DriveCommand command_;
    bool engine_on_ = true;
    bool vehicle_enabled_ = true;
    unsigned impact_count_ = 0;
    float last_impact_mps_ = 0;
    Vec3 velocity_before_step_{};

    PhysicsWorld* physics_ = nullptr;  // set while the physics world knows this vehicle
    std::unique_ptr<detail::VehicleRig> rig_;
    bool warned_ = false;  // said once that it has no rigid body to drive
};

}  // namespace platform::physics
