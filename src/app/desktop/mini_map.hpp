#pragma once
// MiniMap: fills the driving screen's small map ("/HudCanvas/MiniMap") and moves its bus
// marker. When a gameplay level is set up, the level's map (roads, barriers, stops, the
// parking spot and the route; LevelMap) is drawn once into a picture the map's image shows;
// each frame after that only the marker ("Marker", an arrow) moves to the bus and turns with
// its heading, north up. The same picture fills the large map the map button shows
// ("/HudCanvas/LevelMap/Picture"; hidemap shows and hides it). The map objects and the
// scene's levels are looked up once per scene load; nothing is allocated while a level runs.
#include <memory>
#include <optional>

#include "app/level_map.hpp"
#include "app/scene_levels.hpp"
#include "platform/core/picture.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/tagged_vehicle.hpp"

namespace platform {
class Object;
class World;
namespace ui {
class Image;
class RectLayout;
}  // namespace ui
}  // namespace platform

namespace app::desktop {

class MiniMap {
public:
    static constexpr int kPixels = 256;  // the drawn map's width and height

    explicit MiniMap(platform::World& world);
    // Before the frame's UI is built.
    void update(platform::World& world);
    // The marker's place on the map, in the map rect's own units from its centre (y up), and
    // its turn (degrees, anticlockwise) for a bus at `ground` (x, z) heading along `forward`.
    static platform::Vec2 marker_position(const LevelMap::Frame& frame, platform::Vec2 ground,
                                          platform::Vec2 map_size);
    static float marker_degrees(platform::Vec2 forward);

private:
    void find_map(platform::World& world);
    void draw_level(int n);

    bool stale_ = true;  // a scene was loaded since the map was looked up
    platform::Ref<platform::ui::Image> map_;
    platform::Ref<platform::ui::Image> large_map_;
    platform::Ref<platform::ui::RectLayout> map_rect_;
    platform::Ref<platform::ui::RectLayout> marker_;
    std::optional<SceneLevels> levels_;  // of the scene loaded when the map was looked up
    int drawn_level_ = 0;
    LevelMap::Frame frame_;
    platform::physics::TaggedVehicle bus_{"bus"};
};

}  // namespace app::desktop
