#pragma once
// How the player steers, chosen in the game's settings and read by the input front ends that
// fill DrivingInput (the vehicle itself steers the same whatever the mode). Process-wide;
// reset() puts it back to its start value (physics::reset_statics calls it).
namespace platform::physics {

enum class SteeringMode { tilt, wheel, buttons };  // device tilt, on-screen wheel, left/right buttons

class SteeringSettings {
public:
    static inline SteeringMode mode = SteeringMode::wheel;

    static void reset() { mode = SteeringMode::wheel; }
};

}  // namespace platform::physics
