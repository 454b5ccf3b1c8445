#pragma once
// BoatSimulator: a boat on the keyboard. W and S push it along its own right axis (forwards
// and back), D and A turn it about its own up axis; forces scale with the frame time. Each
// key's flag is set on the frame it goes down and cleared on the frame it comes up.
// TiltAround: a turntable that the device's sideways tilt turns: every frame the frame time
// times speed times the sideways acceleration is added to its rotation's y component.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/rigid_body.hpp"

namespace world {

class BoatSimulator final : public platform::Component {
public:
    static constexpr float kThrust = 500;
    static constexpr float kTurn = 200;

    void start() override;
    void update() override;

    platform::Ref<platform::physics::RigidBody> rigid;
    bool keyPressedW = false, keyPressedA = false, keyPressedS = false, keyPressedD = false;
};

class TiltAround final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("speed", speed);
    }
    void start() override;
    void update() override;

    platform::Quat localRotation;
    float speed = 1;
};

}  // namespace world
