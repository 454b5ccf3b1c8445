/*
 * Two one-shot components that look up another component on their own object in start() and switch
 * its state; where it is absent they do nothing.
 */
#include "world/body_switches.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace world {

void rigidkinamatic::start() {
    if (auto* body = object().get_component<platform::physics::RigidBody>()) body->set_kinematic(true);
}

void soundOff::start() {
    if (auto* vehicle = object().get_component<platform::physics::VehicleController>())
        vehicle->set_vehicle_enabled(false);
}

}  // namespace world
