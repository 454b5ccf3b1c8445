/*
 * Returns the held controller while it is usable; a failed search stores null, so the next call
 * searches again and callers must handle null.
 */
#include "world/player_vehicle.hpp"

#include "platform/core/object.hpp"

namespace world {

platform::physics::VehicleController* PlayerVehicle::get(const platform::World& world) {
    if (!vehicle_ || !vehicle_->active_and_enabled()) {
        const platform::Object* bus = world.find_with_tag("bus");
        vehicle_.reset(bus ? bus->get_component<platform::physics::VehicleController>() : nullptr);
    }
    return vehicle_.get();
}

}  // namespace world
