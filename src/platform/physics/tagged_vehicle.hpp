#pragma once
// TaggedVehicle: the VehicleController of the active object with a given tag, for whoever
// follows one vehicle frame by frame (the driven bus is tagged "bus"). A vehicle may be shown
// or switched off at any time, so the controller is looked up again only when the one held is
// gone or inactive.
#include <string_view>

#include "platform/core/ref.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace platform {
class World;
}

namespace platform::physics {

class TaggedVehicle {
public:
    // `tag` must outlive this (a string literal).
    explicit TaggedVehicle(std::string_view tag) : tag_(tag) {}

    VehicleController* get(const World& world);

private:
    std::string_view tag_;
    Ref<VehicleController> vehicle_;
};

}  // namespace platform::physics
