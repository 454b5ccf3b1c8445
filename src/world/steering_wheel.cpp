#include "world/steering_wheel.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace world {

void SteeringWheel::start() {
    rest_ = transform().local_rotation();
    for (platform::Object* o = object().parent(); o && !vehicle_; o = o->parent()) {
        vehicle_ = o->get_component<platform::physics::VehicleController>();
    }
}

void SteeringWheel::late_update() {
    if (!vehicle_) return;
    // Turning right turns the rim clockwise as the driver sees it, about the column towards them.
    const float degrees = -vehicle_->steer_angle() * ratio;
    transform().set_local_rotation(rest_ * platform::Quat::euler_degrees({0, 0, degrees}));
}

}  // namespace world
