/*
 * Holds a value within a range and keeps the fill and handle at the matching fraction of the
 * track. Pointer positions become fractions, then values, and set_value passes them through
 * constrained and assign, so handlers run only on a real change and after the parts have moved.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_layout.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

void Slider::on_create() {
    Selectable::on_create();
    value_ = constrained(value_);
    place_parts();
}

float Slider::constrained(float value) const {
    // The range may run backwards, but std::clamp needs its bounds in order. With min 10 and max
    // 0, a value of 7.5 is kept and normalizes to 0.25.
    const float lo = std::min(min_value_, max_value_);
    const float hi = std::max(min_value_, max_value_);
    value = std::clamp(value, lo, hi);
    return whole_numbers_ ? std::round(value) : value;
}

bool Slider::assign(float value) {
    value = constrained(value);
    if (value == value_) return false;
    value_ = value;
    place_parts();
    return true;
}

void Slider::set_value(float value) {
    if (assign(value)) fire(on_value_changed, on_value_changed_listeners, value_);
}

void Slider::set_value_without_notify(float value) {
    assign(value);
}

float Slider::normalized_value() const {
    const float range = max_value_ - min_value_;
    return range == 0 ? 0 : (value_ - min_value_) / range;
}

void Slider::set_normalized_value(float fraction) {
    set_value(min_value_ + std::clamp(fraction, 0.0f, 1.0f) * (max_value_ - min_value_));
}

void Slider::set_range(float min_value, float max_value) {
    min_value_ = min_value;
    max_value_ = max_value;
    set_value(value_);
    // An unchanged value can still move: 5 sits at 0.5 of 0..10 but at 0.25 of 0..20, and assign
    // skips placement when the value stays.
    place_parts();
}

void Slider::set_whole_numbers(bool whole) {
    whole_numbers_ = whole;
    set_value(value_);
}

void Slider::handle_drag(Vec2 point) {
    set_normalized_value(fraction_along(direction_, rect(), point));
}

void Slider::place_parts() {
    const float f = normalized_value();
    if (RectLayout* fill = fill_rect_.get()) span_along(direction_, *fill, 0, f);
    if (RectLayout* handle = handle_rect_.get()) span_along(direction_, *handle, f, f);
}

}  // namespace platform::ui
