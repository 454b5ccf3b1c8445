/*
 * Passes driver input through the drive model to the wheel rig and reports speeds and impacts
 * back. The physics world attaches the controller on enable; until there is a rig, speeds read
 * zero, wheels count as off the ground and collisions go uncounted.
 */
#include "platform/physics/vehicle_controller.hpp"

#include <algorithm>

#include "platform/core/contact.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/vehicle_rig.hpp"

namespace platform::physics {

namespace {
constexpr float kMetresPerSecondToKmh = 3.6f;
}

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
    if (physics_) physics_->detach(*this);
}

void VehicleController::on_enable() {
    if (PhysicsWorld* p = world().services().physics) p->attach(*this);
}

void VehicleController::on_disable() {
    if (physics_) physics_->detach(*this);
}

float VehicleController::speed_kmh() const {
    return rig_ ? rig_->forward_speed() * kMetresPerSecondToKmh : 0.0f;
}

float VehicleController::sideways_speed_kmh() const {
    return rig_ ? rig_->sideways_speed() * kMetresPerSecondToKmh : 0.0f;
}

// Only the part of the velocity against the normal counts: moving at (0, 0, 10) into a normal of
// (0, 0, -1) gives 10, while sliding along a wall gives 0.
void VehicleController::on_collision_enter(const Contact& contact) {
    if (!rig_) return;
    ++impact_count_;
    // Measured on the velocity from before the step: the solver has already pushed back.
    last_impact_mps_ = std::max(0.0f, -dot(velocity_before_step_, contact.normal));
}

bool VehicleController::wheel_grounded(std::size_t index) const {
    return rig_ && rig_->grounded(index);
}

// Needs a rig, as place_wheels does; neither checks for one.
void VehicleController::drive(float dt) {
    // Saved before the physics step so that on_collision_enter can read the speed of approach.
    velocity_before_step_ = rig_->velocity();
    command_ = model_.update(input_, speed_kmh(), dt, engine_on_, vehicle_enabled_);
    rig_->apply(command_, wheels_, dt);
}

void VehicleController::place_wheels() {
    rig_->place_wheel_objects(wheels_);
}

}  // namespace platform::physics
