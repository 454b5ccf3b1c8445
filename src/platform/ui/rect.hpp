#pragma once
// Rect: an axis-aligned rectangle of the UI, as its lower-left and upper-right corners.
// UI space has its origin at the lower left of the canvas (or screen) with y up.
#include "platform/core/math.hpp"

namespace platform::ui {

struct Rect {
    Vec2 min;
    Vec2 max;

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return {width(), height()}; }
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // Half-open, so that neighbouring rects sharing an edge never both contain a point.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect scaled(float s) const { return {{min.x * s, min.y * s}, {max.x * s, max.y * s}}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform::ui
