/*
 * Pushes the rigid body along the object's forward axis while its speed is below maxVelocity.
 * Presses are read in update() and holds in fixed_update(), and both end in boost().
 */
#include "world/vehicle_nitro.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace world {

using platform::physics::ForceMode;

void VehicleNitro::on_enable() {
    m_rigidbody.reset(object().get_component<platform::physics::RigidBody>());
}

void VehicleNitro::update() {
    const platform::Input* input = world().services().input;
    if (mode == Mode::Impulse && input && input->went_down(key)) boost(ForceMode::velocity_change);
}

void VehicleNitro::fixed_update() {
    const platform::Input* input = world().services().input;
    if (mode == Mode::Acceleration && input && input->held(key)) boost(ForceMode::acceleration);
}

bool VehicleNitro::below_top_speed() const {
    return m_rigidbody->velocity().length() < maxVelocity;
}

void VehicleNitro::boost(ForceMode how) {
    // Speed is tested before the push, so a velocity change of 10 at 45 straight ahead ends at 55,
    // above a limit of 50.
    if (!m_rigidbody || !below_top_speed()) return;
    m_rigidbody->add_force(transform().forward() * value, how);
}

}  // namespace world
