/*
 * Reacts to collisions with roadside cargo, telling vehicles apart by layer and boxes by tag.
 */
#include "level/roadside_cargo.hpp"

#include "level/level_end.hpp"
#include "platform/core/log.hpp"

namespace level {

namespace {
constexpr int kVehicleLayer = 8;  // the layer of the vehicles' bodies
}  // namespace

void Package::on_collision_enter(const platform::Contact& contact) {
    if (contact.other_layer != kVehicleLayer) return;
    if (Once) {
        platform::log::debug("package {} hit by a vehicle", object().name());
        if (Explosion) world().instantiate(*Explosion, transform().position(), platform::Quat::identity());
        Once = false;
    }
    // Outside the Once test, so each vehicle hit asks for removal, while the effect is copied on
    // the first only.
    world().destroy(object(), 1.0f);
}

void fire::start() {
    show(Fire, false);
}

void fire::on_collision_enter(const platform::Contact& contact) {
    if (contact.other_tag == "Box") show(Fire, true);
}

}  // namespace level
