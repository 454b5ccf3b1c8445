/*
 * Swings a bus's door leaves between shut and open. update() moves openness_ towards 0 or 1 at a
 * pace set by open_seconds, and place_leaves() turns it into an angle for each child object.
 */
#include "world/bus_doors.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace world {

void BusDoors::start() {
    leaves_.clear();
    // The rotation found here counts as shut, so the leaves must be shut when this runs.
    for (platform::Object* leaf : object().children())
        leaves_.push_back({leaf, leaf->transform().local_rotation()});
    place_leaves();
}

void BusDoors::update() {
    const float target = open_ ? 1.0f : 0.0f;
    // Exact comparison works because the clamp below lands on the target itself.
    if (openness_ == target) return;
    const float step = open_seconds > 0 ? world().time().delta_time / open_seconds : 1.0f;
    openness_ = openness_ < target ? std::min(target, openness_ + step) : std::max(target, openness_ - step);
    place_leaves();
}

void BusDoors::place_leaves() {
    // Ease in and out, as a door's drive does.
    const float eased = openness_ * openness_ * (3 - 2 * openness_);
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // An openness of 0.25 eases to 0.15625, so with open_degrees at 90 the leaf turns about 14
        // degrees, neighbouring leaves in opposite directions.
        const platform::Quat swing = platform::Quat::euler_degrees({0, side * open_degrees * eased, 0});
        leaves_[i].object->transform().set_local_rotation(leaves_[i].shut * swing);
    }
}

void set_bus_doors_open(platform::Object* bus, bool open) {
    if (!bus) return;
    if (auto* doors = bus->get_component_in_children<BusDoors>()) doors->set_open(open);
}

}  // namespace world
