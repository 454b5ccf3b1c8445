#pragma once
// DriveModel: turns a driver's DrivingInput into what the wheels do, without any physics of its
// own: drive from a simple engine curve, engine braking, service brake, handbrake, gear choice
// and a steering angle whose limit shrinks with speed. The VehicleController runs it every fixed
// step with the vehicle's signed forward speed.
//
// Everything is an acceleration of the whole vehicle (m/s^2), not a force: the vehicle's rig
// multiplies by the chassis mass, so the six buses, from 8.5 t to 15 t, handle alike.
//
// Gears: throttle drives in the current gear. Throttle against the gear while rolling brakes;
// once the vehicle has stood still (under 1 km/h) for gear_change_delay_s it changes gear, so
// holding throttle at -1 brakes a forward moving bus to a stop, holds it there a moment and then
// reverses it.
// Drive: full acceleration at low speed, falling as 1 - (v / top)^4 to nothing at the gear's
// top speed, so the vehicle pulls away firmly and settles just under its top speed. The engine
// brakes with the throttle released (no throttle, no brake), holding the vehicle once it stands,
// and brakes a vehicle driven past its gear's top speed, which so slows back to it.
// Steering: the limit is max_steer_angle up to full_lock_speed_kmh and eases down to
// high_speed_steer_angle at high_speed_kmh; the wheels turn towards the target at steer_rate.
// Signs: positive steering is to the right, positive drive pushes forward.
#include "platform/physics/driving_input.hpp"

namespace platform::physics {

// The handling of a bus. The defaults are a bus on an open passenger route; the gameplay scenes
// set top_speed_kmh per mode (TOP_SPEED_KMH in tools/levelgen/vehicles.py).
struct DriveSettings {
    // m/s^2 of pull at low speed in forward gear. Firm for a bus: from rest, 2 s of full throttle
    // reach about 23 km/h and cover 7 m, so a short press is useful and a parking bus is at its
    // top speed within 3 s.
    float acceleration = 3.5f;
    // m/s^2 of pull in reverse: gentle, reverse is for manoeuvring.
    float reverse_acceleration = 2.0f;
    // km/h the forward gear settles at: town speed on passenger routes, reached in about 5 s.
    float top_speed_kmh = 50;
    // km/h the reverse gear settles at: a walking pace that is easy to place the bus with.
    float reverse_speed_kmh = 10;
    // m/s^2 at full service brake: hard, as in an emergency stop (about 0.65 g, well inside the
    // tyres' grip): 50 km/h stop in 15 m, 28 km/h in under 5 m. It holds the bus at a standstill.
    float brake_deceleration = 6.5f;
    // m/s^2 the handbrake brakes with on the handbrake wheels.
    float handbrake_deceleration = 5.0f;
    // m/s^2 of engine braking with the throttle released: the bus slows noticeably instead of
    // coasting on (28 km/h to rest in 4 s), and stays where it stopped.
    float engine_braking = 2.0f;
    // Seconds a vehicle must have stood before throttle against the gear changes gear: braking
    // to a stop with the reverse pedal holds the bus instead of backing it off at once.
    float gear_change_delay_s = 0.5f;
    // Degrees of the steered wheels up to full_lock_speed_kmh: tight enough to turn a 12 m bus
    // on a narrow street.
    float max_steer_angle = 40;
    // Degrees at and above high_speed_kmh. Between the two speeds the limit eases down, keeping
    // the sideways pull of full lock under about 4 m/s^2, so a fast bus neither spins nor tips.
    float high_speed_steer_angle = 6;
    float full_lock_speed_kmh = 8;  // km/h up to which full lock is available: walking pace
    float high_speed_kmh = 60;      // km/h from which only high_speed_steer_angle is left
    // Degrees per second the wheels turn: centre to full lock in half a second.
    float steer_rate = 80;
};

// What the wheels are asked to do for one step, as accelerations of the whole vehicle.
struct DriveCommand {
    float drive = 0;          // m/s^2 from the driven wheels; positive pushes forward
    float brake = 0;          // m/s^2 over all wheels
    float handbrake = 0;      // m/s^2 over the handbrake wheels
    float steer_degrees = 0;  // steered wheels' angle; positive turns right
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
    // Drive acceleration available in the current gear at this signed speed, as a positive number.
    float available_acceleration(float speed_kmh) const;

    Gear gear() const { return gear_; }
    float steer_angle() const { return steer_; }

    DriveSettings settings;

private:
    void steer_towards(float target, float limit, float dt);

    Gear gear_ = Gear::forward;
    float steer_ = 0;
    float stood_s_ = 0;  // how long the vehicle has been standing
};

}  // namespace platform::physics
