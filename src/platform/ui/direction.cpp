/*
 * Converts between points in a rect and fractions measured in a direction of growth. The axis and
 * the reversal are decided separately: y points up, so top_to_bottom counts as reversed just as
 * right_to_left does. Reversed fractions are mirrored first, so the code after that only measures
 * from the lower-left corner.
 */
#include "platform/ui/direction.hpp"

#include <algorithm>

#include "platform/ui/rect_layout.hpp"

namespace platform::ui {

namespace {

bool vertical(Direction d) {
    return d == Direction::bottom_to_top || d == Direction::top_to_bottom;
}
bool reversed(Direction d) {
    return d == Direction::right_to_left || d == Direction::top_to_bottom;
}

}  // namespace

float fraction_along(Direction d, const Rect& rect, Vec2 point) {
    const float length = vertical(d) ? rect.height() : rect.width();
    // An empty rect gives 0 in either direction, and the division below never sees a zero length.
    if (length <= 0) return 0;
    const float offset = vertical(d) ? point.y - rect.min.y : point.x - rect.min.x;
    const float f = std::clamp(offset / length, 0.0f, 1.0f);
    return reversed(d) ? 1 - f : f;
}

Rect sub_rect_along(Direction d, const Rect& rect, float from, float to) {
    if (reversed(d)) {
        // The ends swap as well as flip, which keeps min below max: 0 to 0.25 becomes 0.75 to 1.
        const float f = from;
        from = 1 - to;
        to = 1 - f;
    }
    Rect part = rect;
    if (vertical(d)) {
        part.min.y = rect.min.y + rect.height() * from;
        part.max.y = rect.min.y + rect.height() * to;
    } else {
        part.min.x = rect.min.x + rect.width() * from;
        part.max.x = rect.min.x + rect.width() * to;
    }
    return part;
}

void span_along(Direction d, RectLayout& part, float from, float to) {
    if (reversed(d)) {
        const float f = from;
        from = 1 - to;
        to = 1 - f;
    }
    // Only the anchors along the axis move; across it the part keeps its own.
    Vec2 min = part.anchor_min();
    Vec2 max = part.anchor_max();
    (vertical(d) ? min.y : min.x) = from;
    (vertical(d) ? max.y : max.x) = to;
    part.set_anchors(min, max);
}

}  // namespace platform::ui
