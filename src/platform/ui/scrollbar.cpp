/*
 * Keeps a position and a handle size, both held within 0..1, and lays the handle out to match.
 * Pointer input goes through set_value into assign, which clamps, drops unchanged values and moves
 * the handle before any handler runs.
 */
#include "platform/ui/scrollbar.hpp"

#include <algorithm>

#include "platform/ui/rect_layout.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

void Scrollbar::on_create() {
    Selectable::on_create();
    value_ = std::clamp(value_, 0.0f, 1.0f);
    size_ = std::clamp(size_, 0.0f, 1.0f);
    place_handle();
}

bool Scrollbar::assign(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return false;
    value_ = value;
    place_handle();
    return true;
}

void Scrollbar::set_value(float value) {
    if (assign(value)) fire(on_value_changed, on_value_changed_listeners, value_);
}

void Scrollbar::set_value_without_notify(float value) {
    assign(value);
}

void Scrollbar::set_size(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    place_handle();
}

void Scrollbar::handle_drag(Vec2 point) {
    // The handle's middle follows the pointer; it can travel over the part of the track it
    // does not cover.
    const float travel = 1 - size_;
    // With size 0.2 the travel is 0.8, so a pointer at 0.5 gives (0.5 - 0.1) / 0.8 = 0.5. A
    // full-size handle has no travel and stays at 0.
    const float f = fraction_along(direction_, rect(), point);
    set_value(travel > 0 ? (f - size_ * 0.5f) / travel : 0);
}

void Scrollbar::place_handle() {
    if (RectLayout* handle = handle_rect_.get()) {
        const float start = value_ * (1 - size_);
        span_along(direction_, *handle, start, start + size_);
    }
}

}  // namespace platform::ui
