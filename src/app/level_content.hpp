#pragma once
// LevelContent: what one level of a loaded gameplay scene holds. The level root, its start
// marker and (in the passenger scene) its stops come from the scene's level-setup member, as
// the game finds them; the rest from the objects under the level root: the route the vehicle
// drives (the WaypointPath "Route"), the parking spot (tag "Finish_Point"), the barriers (tag
// "Barrier") and the game-over zones (objects named "GameOverZone"). Read-only; the map
// command draws it and the content tests check it.
#include <array>
#include <optional>
#include <vector>

#include "level/level_setup.hpp"
#include "platform/core/math.hpp"

namespace platform {
class Object;
class World;
}  // namespace platform

namespace app {

class LevelContent {
public:
    // The level-setup member of the scene loaded in `world` (it sits on a root object), or nullptr.
    static const level::LevelSetup* setup_of(const platform::World& world);
    // The scene's levels are 1..count: the leading level roots its member has.
    static int level_count(const level::LevelSetup& setup);
    // Level n; nothing when n is not one of the scene's levels.
    static std::optional<LevelContent> read(const level::LevelSetup& setup, int n);

    int number = 0;
    const platform::Object* root = nullptr;
    const platform::Object* marker = nullptr;
    std::vector<platform::Vec3> route;       // empty when the level has no route
    const platform::Object* spot = nullptr;  // parking levels
    // Passenger levels: the pick-up and drop-off triggers of vehicles 1..6 (index k - 1).
    std::array<const platform::Object*, level::kVehicles> pickups{};
    std::array<const platform::Object*, level::kVehicles> drops{};
    std::vector<const platform::Object*> barriers;
    std::vector<const platform::Object*> zones;
};

}  // namespace app
