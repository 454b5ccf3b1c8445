#pragma once
// DrivingInput: what a driver asks of a vehicle. Whoever drives (keyboard, touch widgets, tilt,
// the autopilot) fills one of these and hands it to VehicleController::set_input; the vehicle
// keeps the last one it was given and reads it every fixed step. Values outside their ranges
// are clamped.
namespace platform::physics {

enum class Indicator { off, left, right, hazard };

struct DrivingInput {
    float throttle = 0;      // -1..1; negative brakes while rolling forward, reverses from standstill
    float brake = 0;         // 0..1 of the full service brake
    bool handbrake = false;  // locks the handbrake wheels
    float steer = 0;         // -1..1; +1 is full lock to the right, -1 to the left
    bool horn = false;
    bool lights = false;
    Indicator indicator = Indicator::off;
};

}  // namespace platform::physics
