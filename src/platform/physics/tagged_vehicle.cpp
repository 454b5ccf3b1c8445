/*
 * Hands out the held vehicle while it is active and enabled, and otherwise searches by tag; while
 * nothing matches, every call searches again and returns null.
 */
#include "platform/physics/tagged_vehicle.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace platform::physics {

VehicleController* TaggedVehicle::get(const World& world) {
    if (!vehicle_ || !vehicle_->active_and_enabled()) {
        const Object* holder = world.find_with_tag(tag_);
        vehicle_.reset(holder ? holder->get_component<VehicleController>() : nullptr);
    }
    return vehicle_.get();
}

}  // namespace platform::physics
