/*
 * Registers three component classes with the caller's registry, each under a string spelled like
 * its class; no state is kept here.
 */
#include "remote/register_types.hpp"

#include "remote/game_tunner.hpp"
#include "remote/level_analytics.hpp"
#include "remote/remote_setup.hpp"

namespace remote {

void register_types(platform::TypeRegistry& registry) {
    registry.add<GameTunner>("GameTunner");
    registry.add<RemoteSetup>("RemoteSetup");
    registry.add<Level_Analytics>("Level_Analytics");
}

}  // namespace remote
