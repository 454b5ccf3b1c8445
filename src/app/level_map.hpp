#pragma once
// LevelMap: a top-down picture of one level as the loaded scene has it, north (+z) up. Every
// renderer under the level root is drawn as its placed mesh bounds, coloured by what it is
// (its tag, else the group under the root it belongs to), then the game-over zones, the stops,
// the paths of traffic and opponents, the route and the start pose (a bus-sized outline with
// a heading mark). The picture is square; the level is fitted into it with a margin.
#include "app/level_content.hpp"
#include "app/map_image.hpp"

namespace app {

class LevelMap {
public:
    struct Colours {
        static constexpr Rgb ground{92, 122, 74};
        static constexpr Rgb zone{70, 22, 26};
        static constexpr Rgb road{70, 72, 78};
        static constexpr Rgb bound{150, 152, 156};
        static constexpr Rgb barrier{230, 40, 40};
        static constexpr Rgb spot{40, 220, 90};
        static constexpr Rgb pickup{255, 210, 60};
        static constexpr Rgb drop{255, 80, 220};
        static constexpr Rgb water{46, 111, 168};
        static constexpr Rgb scenery{40, 80, 44};
        static constexpr Rgb traffic{255, 150, 40};
        static constexpr Rgb opponent{170, 90, 255};
        static constexpr Rgb path{150, 150, 150};
        static constexpr Rgb route{40, 140, 255};
        static constexpr Rgb start{255, 255, 255};
    };

    // Where the ground plane (x, z) lies in a drawn picture of `size` pixels (y down, north up).
    struct Frame {
        platform::Vec2 centre;  // the ground point at the picture's centre
        float pixels_per_metre = 1;
        float size = 1;
        platform::Vec2 to_pixel(platform::Vec2 ground) const {
            return {size / 2 + (ground.x - centre.x) * pixels_per_metre,
                    size / 2 - (ground.y - centre.y) * pixels_per_metre};
        }
    };

    explicit LevelMap(const LevelContent& level) : level_(level) {}

    MapImage draw(int size) const { return draw(size, true, nullptr); }
    // The driving screen's small map: the level without its start pose (the bus marker moves
    // over it instead); `frame` receives where the ground lies in it.
    MapImage draw_route_map(int size, Frame& frame) const { return draw(size, false, &frame); }

private:
    MapImage draw(int size, bool start_pose, Frame* frame) const;

    const LevelContent& level_;
};

}  // namespace app
