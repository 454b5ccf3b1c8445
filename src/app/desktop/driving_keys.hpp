#pragma once
// DrivingKeys: the keyboard (and game controller) as a driver. It keeps which keys are held and
// turns them, each frame, into the DrivingInput a vehicle takes:
//   up / W throttle, down / S brake then reverse, left / A and right / D steer, space brake,
//   H horn, L lights on/off, I and O the left and right indicators on/off.
// Keys steer and drive through the ramps of KeyboardDriving, which every on/off driver shares.
// In tilt mode the keys stand in for tilting a handheld device: they lean a virtual device
// slowly, it stays leaned a little while after release and comes back gently, and the lean
// steers. A connected controller's stick and triggers take over whenever they are used.
#include <bitset>

#include "app/desktop/window_events.hpp"
#include "platform/physics/driving_input.hpp"
#include "platform/physics/keyboard_driving.hpp"

namespace app::desktop {

class DrivingKeys {
public:
    static constexpr float kTiltRate = 1.5f;  // tilt: leaning the device
    static constexpr float kTiltReturn = 1;   // tilt: bringing it level again
    static constexpr float kTiltDeadZone = 0.05f;

    // A key went down or up; presses of L, I and O toggle.
    void set(Key key, bool down);
    bool held(Key key) const { return held_[static_cast<std::size_t>(key)]; }

    // The input for a frame of `dt` seconds.
    platform::physics::DrivingInput update(float dt, bool tilt, const GamepadState& pad);
    // A driving key or the controller is in use this frame (the keyboard then drives; otherwise
    // the on-screen controls may).
    bool engaged() const { return engaged_; }
    float tilt() const { return tilt_; }

private:
    std::bitset<static_cast<std::size_t>(Key::count)> held_;
    platform::physics::KeyboardDriving driving_;
    float tilt_ = 0;
    bool lights_ = false;
    platform::physics::Indicator indicator_ = platform::physics::Indicator::off;
    bool engaged_ = false;
};

}  // namespace app::desktop
