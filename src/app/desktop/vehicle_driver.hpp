#pragma once
// VehicleDriver: the desktop player at the wheel. Each frame it finds the vehicle being driven
// (the first enabled VehicleController on an active object whose vehicle is enabled) and hands
// it the DrivingKeys' input while the keyboard or controller is in use, and once more when they
// are let go, so the on-screen driving controls drive whenever the keys are idle. Steering
// follows the game's steering setting: in tilt mode the keys emulate tilting the device.
// It also answers the in-level keys:
//   C, V  the driving camera's view switch and the orbit camera switch (buttons "CameraView" and
//      "Orbit"), only while the level has them on show: a cut-scene that hides them keeps the
//      driving camera as it was;
//   P / Escape  the level's pause button (object named "Pause"), also while it is hidden with
//      the driving controls before the engine start, but not once the level has ended (game time
//      stands still); in a scene without one, game time stops and the sound pauses until
//      pressed again;
//   Enter, L, I, O, T  the level's engine start, lights, left and right indicator and
//      steering-mode buttons (objects "StartEngine", "Lights", "IndicatorLeft",
//      "IndicatorRight", "SteeringMode"), when the level has them on show.
// Keys the level's own scripts read (arrows, W A S D, 1, 2, N) and the emulated tilt are passed
// on to the world's Input.
#include <vector>

#include "app/desktop/driving_keys.hpp"
#include "platform/physics/driving_input.hpp"

namespace platform {
class World;
}
namespace platform::physics {
class VehicleController;
}

namespace app::desktop {

class VehicleDriver {
public:
    explicit VehicleDriver(platform::World& world) : world_(world) {}

    void key(Key key, bool down);
    void frame(float dt, const GamepadState& pad);
    // The vehicle driven in the last frame, or nullptr.
    const platform::physics::VehicleController* vehicle() const { return vehicle_; }
    const platform::physics::DrivingInput& input() const { return input_; }
    bool paused() const { return paused_; }

private:
    void toggle_pause();

    platform::World& world_;
    DrivingKeys keys_;
    std::vector<platform::physics::VehicleController*> found_;
    platform::physics::VehicleController* vehicle_ = nullptr;
    platform::physics::DrivingInput input_;
    bool was_engaged_ = false;
    bool paused_ = false;
    float time_scale_before_pause_ = 1;
};

}  // namespace app::desktop
