/*
 * Derives the canvas scale and rect from the screen size and scale settings, on demand. Setters go
 * through changed, which marks the cached pair stale and raises version_ at once; the next scale
 * or rect call recomputes both, so several changes in a row cost one refresh.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void Canvas::on_enable() {
    enable_sequence_ = ++next_enable_sequence_;
}

void Canvas::set_screen_size(Vec2 pixels) {
    // An unchanged size keeps version_, so layouts comparing it see no change.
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

void Canvas::set_screen_match_mode(ScreenMatchMode mode) {
    screen_match_mode_ = mode;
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
    // Stays 1 when a size is zero or negative, avoiding a division by zero or log2 of zero below.
    float s = 1;
    if (scale_mode_ == ScaleMode::constant_pixel_size) {
        s = scale_factor_;
    } else if (reference_size_.x > 0 && reference_size_.y > 0 && screen_size_.x > 0 && screen_size_.y > 0) {
        const float w = screen_size_.x / reference_size_.x;
        const float h = screen_size_.y / reference_size_.y;
        switch (screen_match_mode_) {
            case ScreenMatchMode::expand:
                s = std::min(w, h);
                break;
            case ScreenMatchMode::shrink:
                s = std::max(w, h);
                break;
            case ScreenMatchMode::match_width_or_height: {
                const float m = std::clamp(match_, 0.0f, 1.0f);
                // Blends in log space: ratios 2 and 4 at 0.5 give 2^1.5, about 2.83, not 3.
                s = std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * m);
                break;
            }
        }
    }
    // A zero, negative or NaN scale becomes 1, so dividing by scale_ is always defined.
    scale_ = s > 0 ? s : 1;
    rect_ = {{0, 0}, {screen_size_.x / scale_, screen_size_.y / scale_}};
    stale_ = false;
}

}  // namespace platform::ui
