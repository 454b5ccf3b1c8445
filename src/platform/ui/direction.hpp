#pragma once
// Direction of a slider or scroll bar: which way its value grows across its rect. Helpers map a
// pointer to a fraction along that axis and place a part (fill, handle) between two fractions.
#include <cstdint>

#include "platform/core/math.hpp"
#include "platform/ui/rect.hpp"

namespace platform::ui {

class RectLayout;

enum class Direction : std::uint8_t {
    left_to_right = 0,
    right_to_left = 1,
    bottom_to_top = 2,
    top_to_bottom = 3
};

// How far along `rect` the point lies, 0..1 in the direction of growth (clamped).
float fraction_along(Direction d, const Rect& rect, Vec2 point);
// The part of `rect` from `from` to `to` (fractions in the direction of growth) along the axis,
// all of it across: a slider's fill, a scroll bar's handle.
Rect sub_rect_along(Direction d, const Rect& rect, float from, float to);
// Anchors `part` from `from` to `to` (fractions in the direction of growth) of its parent, along the axis.
void span_along(Direction d, RectLayout& part, float from, float to);

}  // namespace platform::ui
