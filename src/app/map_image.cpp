/*
 * Rasterises simple shapes into a byte buffer and writes it out as a PNG. Discs and quads test
 * pixel centres within a bounding box clipped to the picture, and lines are built from one quad
 * and two discs. Colours go in through put, so later shapes overwrite earlier ones without
 * blending.
 */
#include "app/map_image.hpp"

#include <algorithm>
#include <cmath>

// The only user of the PNG writer; static, so that no other library's copy can clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace app {

using platform::Vec2;

MapImage::MapImage(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 3) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) put(x, y, background);
    }
}

// Unlike put, this does not check its range: x and y must lie inside the picture.
Rgb MapImage::at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

// Pixels outside the picture are dropped. In a picture 10 wide, pixel (2, 1) starts at byte (1 *
// 10 + 2) * 3 = 36.
void MapImage::put(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    pixels_[i] = colour.r;
    pixels_[i + 1] = colour.g;
    pixels_[i + 2] = colour.b;
}

// Corners must go round the quad in order, in either direction, since each is joined to the next
// and the last to the first.
void MapImage::fill_quad(const std::array<Vec2, 4>& c, Rgb colour) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Clipping the box to the picture keeps the loops short for shapes that reach far outside it.
    const int px0 = std::max(0, static_cast<int>(std::floor(x0))),
              px1 = std::min(width_ - 1, static_cast<int>(x1));
    const int py0 = std::max(0, static_cast<int>(std::floor(y0))),
              py1 = std::min(height_ - 1, static_cast<int>(y1));
    for (int y = py0; y <= py1; ++y) {
        for (int x = px0; x <= px1; ++x) {
            // Inside a convex quad: the centre is on the same side of all four edges.
            const Vec2 p{x + 0.5f, y + 0.5f};
            int positive = 0, negative = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const Vec2 a = c[i], b = c[(i + 1) % 4];
                const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                positive += cross > 0;
                negative += cross < 0;
            }
            // Zeros count for neither side, so a centre exactly on an edge is filled.
            if (positive == 0 || negative == 0) put(x, y, colour);
        }
    }
}

void MapImage::fill_disc(Vec2 centre, float radius, Rgb colour) {
    const int x0 = static_cast<int>(std::floor(centre.x - radius)),
              x1 = static_cast<int>(std::ceil(centre.x + radius));
    const int y0 = static_cast<int>(std::floor(centre.y - radius)),
              y1 = static_cast<int>(std::ceil(centre.y + radius));
    for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
            const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            if (dx * dx + dy * dy <= radius * radius) put(x, y, colour);
        }
    }
}

// The quad reaches half the width to each side: from (10, 10) to (20, 10) at width 3, n is (0,
// 1.5) and the corners lie at y 11.5 and 8.5. Equal end points skip the quad, which avoids
// dividing by zero and leaves a dot.
void MapImage::line(Vec2 a, Vec2 b, float width, Rgb colour) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float half = width / 2;
    if (length > 0) {
        const Vec2 n{-dy / length * half, dx / length * half};
        fill_quad({Vec2{a.x + n.x, a.y + n.y}, Vec2{b.x + n.x, b.y + n.y}, Vec2{b.x - n.x, b.y - n.y},
                   Vec2{a.x - n.x, a.y - n.y}},
                  colour);
    }
    fill_disc(a, half, colour);
    fill_disc(b, half, colour);
}

bool MapImage::write_png(const std::filesystem::path& file) const {
    // The stride is width * 3 because rows follow each other without padding; the writer returns 0
    // on failure.
    return stbi_write_png(file.string().c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
}

}  // namespace app
