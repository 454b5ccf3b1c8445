#pragma once
// TouchDriving: the on-screen driving controls under "DrivingCanvas" as a driver of the bus. It
// reads the pedals (the accelerator `Race`, the brake pedal `Brake` that reverses once the bus
// stands, the handbrake), the horn button and the steering of the present steering mode: left/right buttons,
// the on-screen wheel (a slider from -1 to 1 that springs back to the centre when let go) or
// the device's tilt. Only the controls of the present mode are on show. The pedals and the
// buttons are on/off: they ramp as keyboard keys do (KeyboardDriving).
// It hands the vehicle tagged "bus" its input while a control is held (or the device is tilted
// in tilt mode) and once more when let go, so the keyboard and the autopilot drive whenever the
// controls are idle. The controls are hidden with their canvas until the engine is started.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/keyboard_driving.hpp"
#include "platform/physics/steering_settings.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "world/player_vehicle.hpp"

namespace world {

class TouchDriving final : public platform::Component {
public:
    static constexpr float kTiltDeadZone = 0.08f;  // g of sideways tilt ignored
    static constexpr float kTiltFullLock = 0.5f;   // g of sideways tilt for full lock

    template <class V>
    void describe(V& v) {
        v.field("race", race);
        v.field("brake", brake);
        v.field("handbrake", handbrake);
        v.field("horn", horn);
        v.field("left", left);
        v.field("right", right);
        v.field("wheel", wheel);
        v.field("buttonSteering", buttonSteering);
        v.field("wheelSteering", wheelSteering);
    }
    void start() override;
    void update() override;

    platform::Ref<platform::ui::Selectable> race, brake, handbrake, horn, left, right;
    platform::Ref<platform::ui::Slider> wheel;
    platform::Ref<platform::Object> buttonSteering;  // the left/right buttons' group
    platform::Ref<platform::Object> wheelSteering;   // the steering wheel's group

private:
    void show_mode(platform::physics::SteeringMode mode);
    // The steering of the wheel or tilt mode; `engaged` is set while it steers.
    float analog_steering(platform::physics::SteeringMode mode, bool& engaged);

    PlayerVehicle vehicle_;
    platform::physics::KeyboardDriving pedals_and_buttons_;
    platform::physics::SteeringMode shown_mode_ = platform::physics::SteeringMode::wheel;
    bool was_engaged_ = false;
};

}  // namespace world
