#pragma once
// PlayerVehicle: the driven bus's VehicleController for scripts of the driving screen. The bus
// is the active object tagged "bus"; level setup shows the chosen one on the scene's first frame
// and a bus may be switched off later, so the controller is looked up again only when the one
// held is gone or inactive.
#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace world {

class PlayerVehicle {
public:
    platform::physics::VehicleController* get(const platform::World& world);

private:
    platform::Ref<platform::physics::VehicleController> vehicle_;
};

}  // namespace world
