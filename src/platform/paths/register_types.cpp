/*
 * Adds the path components to the type registry, each under the string that scene files give as
 * its type.
 */
#include "platform/paths/register_types.hpp"

#include "platform/paths/path_follower.hpp"
#include "platform/paths/traffic_agent.hpp"
#include "platform/paths/waypoint_path.hpp"
#include "platform/reflect/type_registry.hpp"

namespace platform::paths {

void register_types(TypeRegistry& registry) {
    registry.add<WaypointPath>("WaypointPath");
    registry.add<PathFollower>("PathFollower");
    registry.add<TrafficAgent>("TrafficAgent");
}

}  // namespace platform::paths
