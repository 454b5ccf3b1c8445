#pragma once
// PlayerVehicle: the driven bus's VehicleController for scripts of the driving screen. The bus
// is the active object tagged "bus"; level setup shows the chosen one on the scene's first frame
// and a bus may be switched off later, so the controller is looked up again only when the one
// held is gone or inactive.
#include "platform/physics/tagged_vehicle.hpp"

namespace world {

class PlayerVehicle : public platform::physics::TaggedVehicle {
public:
    PlayerVehicle() : TaggedVehicle("bus") {}
};

}  // namespace world
