/*
 * Runs the cargo side of a level: a loading bay that holds the vehicle, objects shown or hidden at
 * start, and collision reactions for parcels and boxes. In the bay, a "Player" contact finds the
 * vehicle and starts a timed sequence, which shares that vehicle through car while it freezes and
 * later releases it. The other scripts act at once and keep no link to each other.
 */
#include "level/cargo.hpp"

#include "level/level_end.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace level {

namespace {
constexpr int kVehicleLayer = 8;

// The vehicle a "Player"-tagged object belongs to: the object itself, or the nearest ancestor
// with a rigid body when it is a part of one (a bus's chassis).
Object* vehicle_of(Object* tagged) {
    // The search starts at the tagged object itself, so one with its own rigid body is returned
    // before a parent is looked at.
    for (Object* o = tagged; o; o = o->parent()) {
        if (o->get_component<platform::physics::RigidBody>()) return o;
    }
    return tagged;
}
}  // namespace

void loadbox::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag != "Player") return;
    car.reset(vehicle_of(world().find_with_tag("Player")));
    show(fade, true);
    start_sequence(loadluggage());
}

void loadbox::set_vehicle_enabled(bool enabled) {
    if (!car) return;
    if (auto* controller = car->get_component<platform::physics::VehicleController>())
        controller->set_enabled(enabled);
}

// Holds the vehicle for 3 s: frozen 1.5 s after arrival, released at 4.5 s (1.5 + 1.0 + 2.0). Body
// and controller are switched together.
platform::Sequence loadbox::loadluggage() {
    co_await platform::wait_for(1.5);
    freeze_body(car.get(), true);
    set_vehicle_enabled(false);
    show(load, true);
    co_await platform::wait_for(1.0);
    co_await platform::wait_for(2.0);
    set_vehicle_enabled(true);
    freeze_body(car.get(), false);
    show(fade, false);
    object().set_active(false);
}

void boxload::start() {
    show(loadtodisable, true);
}

void manageload::start() {
    show(uperbox, false);
    show(uperbarel, false);
}

void Package::on_collision_enter(const platform::Contact& contact) {
    if (contact.other_layer != kVehicleLayer) return;
    // Guards only the effect; the removal below is requested on each vehicle hit.
    if (Once) {
        platform::log::debug("package {} hit by a vehicle", object().name());
        if (Explosion) world().instantiate(*Explosion, transform().position(), platform::Quat::identity());
        Once = false;
    }
    world().destroy(object(), 1.0f);
}

void fire::start() {
    show(Fire, false);
}

void fire::on_collision_enter(const platform::Contact& contact) {
    if (contact.other_tag == "Box") show(Fire, true);
}

}  // namespace level
