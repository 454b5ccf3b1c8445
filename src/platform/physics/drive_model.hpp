#pragma once
// DriveModel: turns a driver's DrivingInput into what the wheels do, without any physics of its
// own: engine force from a simple torque curve, service brake, handbrake, gear choice and a
// steering angle whose limit shrinks with speed. The VehicleController runs it every fixed step
// with the vehicle's signed forward speed.
//
// Gears: throttle drives in the current gear. Throttle against the gear while rolling brakes;
// at a standstill (under 1 km/h) it changes gear, so holding throttle at -1 brakes a forward
// moving bus to a stop and then reverses it.
// Engine force: full force at low speed, falling as 1 - (v / top)^4 to nothing at the gear's top
// speed, so the vehicle settles just under it. Coasting (no throttle, no brake) applies a small
// rolling resistance. Steering: the limit is max_steer_angle up to full_lock_speed_kmh and
// eases down to high_speed_steer_angle at the forward top speed; the wheels turn towards the
// target at steer_rate. Signs: positive steering is to the right, positive force pushes forward.
#include "platform/physics/driving_input.hpp"

namespace platform::physics {

struct DriveSettings {
    float engine_force = 20000;        // N at the driven wheels, low speed, forward gear
    float reverse_force_ratio = 0.6f;  // share of engine_force in reverse
    float top_speed_kmh = 80;
    float reverse_speed_kmh = 20;
    float brake_force = 80000;         // N over all wheels at full brake
    float handbrake_force = 60000;     // N over the handbrake wheels
    float coast_force = 2500;          // N of rolling resistance while coasting
    float max_steer_angle = 40;        // degrees, at walking pace
    float high_speed_steer_angle = 4;  // degrees, at top speed
    float full_lock_speed_kmh = 6;
    float steer_rate = 80;  // degrees per second the wheels turn
};

// What the wheels are asked to do for one step.
struct DriveCommand {
    float engine_force = 0;     // N over the driven wheels; positive pushes forward
    float brake_force = 0;      // N over all wheels
    float handbrake_force = 0;  // N over the handbrake wheels
    float steer_degrees = 0;    // steered wheels' angle; positive turns right
};

class DriveModel {
public:
    enum class Gear { forward, reverse };

    // speed_kmh: signed, positive along the vehicle's forward axis. A vehicle that is not
    // enabled ignores the input and holds itself with its brakes; with the engine off it
    // still brakes and steers but does not drive.
    DriveCommand update(const DrivingInput& input, float speed_kmh, float dt, bool engine_on, bool enabled);

    // Largest steering angle in degrees at this speed (either direction of travel).
    float steer_limit(float speed_kmh) const;
    // Drive force available in the current gear at this signed speed, as a positive number.
    float available_force(float speed_kmh) const;

    Gear gear() const { return gear_; }
    float steer_angle() const { return steer_; }

    DriveSettings settings;

private:
    void steer_towards(float target, float limit, float dt);

    Gear gear_ = Gear::forward;
    float steer_ = 0;
};

}  // namespace platform::physics
