/*
 * Plays the boarding scene at a pick-up stop. start finds the cameras, bus and interiors; contact
 * with the player starts camswitch, which holds the bus, raises the shared pick flag that sets
 * waiting passengers walking, then swaps the empty interior for the full one and retires the stop.
 */
#include "level/pickup.hpp"

#include "level/level_end.hpp"
#include "world/bus_doors.hpp"

namespace level {

void pickup::start() {
    camchange.reset(world().find("camchange"));
    p.reset(world().find_with_tag("bus"));
    animatedcam.reset(world().find("animcan"));
    show(animatedcam, false);
    start_sequence(interiorget());
}

platform::Sequence pickup::interiorget() {
    co_await platform::wait_for(0.16);
    interiorempty.reset(world().find_with_tag("Empty"));
    interiorpassnger.reset(world().find_with_tag("passengerinterior"));
    show(interiorempty, true);
    show(interiorpassnger, false);
}

void pickup::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag != "Player") return;
    show(sprite, false);
    show(animatedcam, true);
    start_sequence(camswitch());
}

platform::Sequence pickup::camswitch() {
    show(camchange, false);
    co_await platform::wait_for(1.0);
    freeze_body(p.get(), true);
    door_sound(world(), p.get(), true);
    // Raised after the body is frozen, so passengers set off towards a bus that is held in place.
    pick = true;
    world::set_bus_doors_open(p.get(), true);
    co_await platform::wait_for(7.0);
    co_await platform::wait_for(6.0);
    // This comes 14 seconds after contact; the fade follows at 15, and the doors close at 15.3,
    // once the fade is showing.
    door_sound(world(), p.get(), false);
    co_await platform::wait_for(1.0);
    show(fade, true);
    co_await platform::wait_for(0.3);
    world::set_bus_doors_open(p.get(), false);
    show(camchange, true);
    freeze_body(p.get(), false);
    show(animatedcam, false);
    show(interiorempty, false);
    show(interiorpassnger, true);
    show(Renter, false);
    object().set_active(false);
}

}  // namespace level
