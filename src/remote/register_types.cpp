#include "remote/register_types.hpp"

#include "remote/game_tunner.hpp"

namespace remote {

void register_types(platform::TypeRegistry& registry) {
    registry.add<GameTunner>("GameTunner");
}

}  // namespace remote
