#pragma once
// LevelContent: what one level of a loaded gameplay scene holds, read from the objects under its
// root (SceneLevels finds the roots): the start marker ("ref<n>" for level n), the route the
// vehicle drives (the WaypointPath "Route"), in a passenger level the stops ("Stops/Pickup" and
// "Stops/Dropoff": every vehicle's but the second's, which has its own beside them), the parking
// spot (tag "Finish_Point"), the barriers (tag "Barrier") and the game-over zones (objects named
// "GameOverZone"). Read-only; the map command and the mini map draw it, the autopilot drives its
// route and the content tests check it.
#include <vector>

#include "platform/core/math.hpp"

namespace platform {
class Object;
}

namespace app {

class LevelContent {
public:
    // Level `number`, whose root is `root`.
    static LevelContent read(const platform::Object& root, int number);

    int number = 0;
    const platform::Object* root = nullptr;
    const platform::Object* marker = nullptr;
    std::vector<platform::Vec3> route;         // empty when the level has no route
    const platform::Object* spot = nullptr;    // parking levels
    const platform::Object* pickup = nullptr;  // passenger levels
    const platform::Object* drop = nullptr;
    std::vector<const platform::Object*> barriers;
    std::vector<const platform::Object*> zones;
};

}  // namespace app
