#pragma once
// How the player steers, read by the input front ends that fill DrivingInput (the vehicle itself
// steers the same whatever the mode). Two global switches: steering by device tilt and steering
// by the on-screen wheel; with both off the player steers with on-screen left/right buttons.
// Process-wide; reset() puts them back to their start values (physics::reset_statics calls it).
namespace platform::physics {

enum class SteeringMode { tilt, wheel, buttons };  // device tilt, on-screen wheel, left/right buttons

class SteeringSettings {
public:
    static inline bool tilt = false;  // steer by tilting the device
    static inline bool wheel = true;  // steer with the on-screen steering wheel

    // The mode the switches make; tilt wins when both are on.
    static SteeringMode mode() {
        if (tilt) return SteeringMode::tilt;
        return wheel ? SteeringMode::wheel : SteeringMode::buttons;
    }
    static void reset() {
        tilt = false;
        wheel = true;
    }
};

}  // namespace platform::physics
