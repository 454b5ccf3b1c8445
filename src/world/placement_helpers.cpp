/*
 * Copies positions and spawns a fixed copy; the moved objects keep their own rotation, and an
 * unset reference means nothing is done.
 */
#include "world/placement_helpers.hpp"

#include "platform/core/world.hpp"

namespace world {

void FallowPlayer::start() {
    if (Player) transform().set_position(Player->transform().position() + Offest);
}

void MoveCameraToCharacter::update() {
    if (Target) transform().set_position(Target->transform().position());
}

void testinstiate::start() {
    if (garagedate) world().instantiate(*garagedate, kSpot, platform::Quat::identity());
}

}  // namespace world
