#pragma once
// VehicleNitro: a boost on a key. In Impulse mode each press of the key (the frame it goes down)
// adds a velocity change along the vehicle's forward axis; in Acceleration mode every physics
// step with the key held adds an acceleration. No boost at or above maxVelocity.
// Boost, for an on-screen nitro button, gives one press's velocity change whatever the mode.
#include "platform/core/component.hpp"
#include "platform/core/input.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/reflect/field_traits.hpp"

namespace world {

class VehicleNitro final : public platform::Component {
public:
    enum class Mode { Acceleration = 0, Impulse = 1 };

    template <class V>
    void describe(V& v) {
        v.field("mode", mode);
        v.field("value", value);
        v.field("maxVelocity", maxVelocity);
        v.field("key", key);
        v.operation("Boost", &VehicleNitro::Boost);
    }
    void on_enable() override;
    void update() override;
    void fixed_update() override;
    void Boost() { boost(platform::physics::ForceMode::velocity_change); }

    Mode mode = Mode::Acceleration;
    float value = 10;
    float maxVelocity = 50;  // units per second
    platform::KeyCode key = platform::KeyCode::n;
    platform::Ref<platform::physics::RigidBody> m_rigidbody;

private:
    bool below_top_speed() const;
    void boost(platform::physics::ForceMode how);
};

constexpr platform::EnumLimits enum_limits(VehicleNitro::Mode) {
    return {0, 1};
}

}  // namespace world
