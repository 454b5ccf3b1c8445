#pragma once
// KeyboardDriving: on/off driving controls turned into the DrivingInput a vehicle takes. Every
// digital driver shares it: the desktop keyboard, the on-screen pedals and steering buttons, and
// the autopilot that drives as a person at a keyboard does. A key does not give its full value
// at once, as a steering wheel or a pedal is not moved in no time:
//   steering rises towards full lock while a steering key is held and comes back to the centre,
//     faster, when it is let go (or the other key is held), so a tap is a small correction and
//     a hold reaches full lock in 1 / kSteerRate seconds;
//   throttle (forward +1; back -1, which brakes while rolling forward and reverses from a
//     standstill) rises the same way, quickly, and falls back faster still;
//   the service brake and the handbrake act at once, as a foot on a pedal does.
// The rates here are the one place these feelings are tuned. Call update() once per frame.
#include "platform/physics/driving_input.hpp"

namespace platform::physics {

// The on/off controls held in a frame.
struct HeldKeys {
    bool forward = false;  // accelerator
    bool back = false;     // brake, then reverse
    bool left = false;
    bool right = false;
    bool brake = false;      // service brake
    bool handbrake = false;  // on-screen handbrake or controller button
    bool horn = false;
    bool operator==(const HeldKeys&) const = default;
};

class KeyboardDriving {
public:
    static constexpr float kSteerRate = 1 / 0.6f;    // held: full lock after 0.6 s
    static constexpr float kSteerReturnRate = 4;     // let go: back from full lock in 0.25 s
    static constexpr float kThrottleRate = 4;        // held: full throttle after 0.25 s
    static constexpr float kThrottleReturnRate = 8;  // let go: off again in an eighth of a second

    // The input after `dt` seconds with `keys` held: throttle, brake, handbrake, steer and horn.
    DrivingInput update(const HeldKeys& keys, float dt);
    float steer() const { return steer_; }
    float throttle() const { return throttle_; }
    // Nothing is held and nothing is still on its way back: the controls are idle.
    bool idle() const { return steer_ == 0 && throttle_ == 0 && !held_any_; }

private:
    float steer_ = 0;
    float throttle_ = 0;
    bool held_any_ = false;
};

}  // namespace platform::physics
