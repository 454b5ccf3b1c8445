#pragma once
// MapImage: an RGB picture drawn in pixel coordinates (x right, y down, pixel centres at
// +0.5), for the level map. Shapes are filled where they cover a pixel's centre: convex quads,
// discs and lines of a given width with round ends. Written out as PNG.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/math.hpp"

namespace app {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class MapImage {
public:
    MapImage(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;

    void fill_quad(const std::array<platform::Vec2, 4>& corners, Rgb colour);
    void fill_disc(platform::Vec2 centre, float radius, Rgb colour);
    void line(platform::Vec2 a, platform::Vec2 b, float width, Rgb colour);

    // False when the file cannot be written.
    bool write_png(const std::filesystem::path& file) const;

private:
    void put(int x, int y, Rgb colour);

    int width_, height_;
    std::vector<std::uint8_t> pixels_;  // rows top to bottom, three bytes a pixel
};

}  // namespace app
