#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void Canvas::on_enable() {
    enable_sequence_ = ++next_enable_sequence_;
}

void Canvas::set_screen_size(Vec2 pixels) {
    if (pixels == screen_size_) return;
    screen_size_ = pixels;
    changed();
}

void Canvas::set_reference_size(Vec2 size) {
    reference_size_ = size;
    changed();
}

void Canvas::set_scale_mode(ScaleMode mode) {
    scale_mode_ = mode;
    changed();
}

void Canvas::set_match(float match) {
    match_ = match;
    changed();
}

void Canvas::set_scale_factor(float factor) {
    scale_factor_ = factor;
    changed();
}

void Canvas::changed() {
    stale_ = true;
    ++version_;
}

float Canvas::scale() const {
    if (stale_) refresh();
    return scale_;
}

const Rect& Canvas::rect() const {
    if (stale_) refresh();
    return rect_;
}

Vec2 Canvas::to_canvas(Vec2 screen) const {
    const float s = scale();
    return {screen.x / s, screen.y / s};
}

void Canvas::refresh() const {
    float s = 1;
    if (scale_mode_ == ScaleMode::constant_pixel_size) {
        s = scale_factor_;
    } else if (reference_size_.x > 0 && reference_size_.y > 0 && screen_size_.x > 0 && screen_size_.y > 0) {
        const float m = std::clamp(match_, 0.0f, 1.0f);
        const float log_w = std::log2(screen_size_.x / reference_size_.x);
        const float log_h = std::log2(screen_size_.y / reference_size_.y);
        s = std::exp2(log_w + (log_h - log_w) * m);
    }
    scale_ = s > 0 ? s : 1;
    rect_ = {{0, 0}, {screen_size_.x / scale_, screen_size_.y / scale_}};
    stale_ = false;
}

}  // namespace platform::ui
