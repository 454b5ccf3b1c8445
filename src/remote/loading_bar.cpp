/*
 * Runs a loading bar on one of three widgets. begin() picks the widget and sets its scale; after
 * that widget_ steers value() and set_value(), so advance() need not know which one it drives.
 * Each advance() moves a hidden progress by time, lets the shown value follow it, refreshes the
 * label and reports whether the completion mark is reached.
 */
#include "remote/loading_bar.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace remote {

namespace {
constexpr float kSliderComplete = 90.0f;
constexpr float kFractionComplete = 0.9f;
}  // namespace

bool LoadingBar::begin(const platform::Ref<platform::ui::Slider>& slider,
                       const platform::Ref<platform::ui::Scrollbar>& scrollbar,
                       const platform::Ref<platform::ui::Image>& image, float loading_time) {
    if (slider) {
        widget_ = Widget::slider;
        slider_ = slider;
        full_ = slider->max_value();
        // A slider that cannot reach 90 completes when it is full.
        complete_ = std::min(kSliderComplete, full_);
    } else if (scrollbar) {
        widget_ = Widget::scrollbar;
        scrollbar_ = scrollbar;
        complete_ = kFractionComplete;
    } else if (image) {
        widget_ = Widget::image;
        image_ = image;
        complete_ = kFractionComplete;
    } else {
        return false;
    }
    set_value(0);
    // No real percentage is -1, so the first label is written even when it reads 0%.
    shown_percent_ = -1;
    if (loading_time > 0) {
        progress_ = 0;
        // Widget units per second: a slider with maximum 100 and a loading time of 5 gets 20, so
        // at 20 frames a second or more it reaches 90 after about 4.5 seconds.
        rate_ = full_ / loading_time;
    } else {
        progress_ = full_;  // no time to take: the bar heads straight for full
        rate_ = 0;
    }
    return true;
}

float LoadingBar::value() const {
    switch (widget_) {
        case Widget::slider:
            return slider_ ? slider_->value() : 0;
        case Widget::scrollbar:
            return scrollbar_ ? scrollbar_->value() : 0;
        case Widget::image:
            return image_ ? image_->fill_amount : 0;
        case Widget::none:
            break;
    }
    return 0;
}

void LoadingBar::set_value(float value) {
    switch (widget_) {
        case Widget::slider:
            if (slider_) slider_->set_value(value);
            break;
        case Widget::scrollbar:
            if (scrollbar_) scrollbar_->set_value(value);
            break;
        case Widget::image:
            if (image_) image_->fill_amount = value;
            break;
        case Widget::none:
            break;
    }
}

void LoadingBar::show_percent(platform::ui::Text& label, float value) {
    // A slider's value is taken as the percentage itself, while the 0..1 widgets are scaled: 0.456
    // gives 45.
    const int percent = static_cast<int>(std::floor(widget_ == Widget::slider ? value : value * 100));
    if (percent == shown_percent_) return;  // the label changes at most a hundred times
    shown_percent_ = percent;
    char text[48];
    const auto end = fmt::format_to_n(text, sizeof text, "Loading... ( {}% )", percent).out;
    label.text.assign(text, end);
}

bool LoadingBar::advance(float dt, platform::ui::Text* label) {
    if (widget_ == Widget::none) return false;
    progress_ = std::min(progress_ + dt * rate_, full_);
    // The shown value moves towards the progress by at most 1 per frame.
    const float current = value();
    const float step = progress_ - current;
    // The cap shows on a slider: with maximum 100 and no loading time, progress is 100 at once and
    // the value climbs 1 per frame, reaching 90 on the 90th call. For a 0..1 widget the gap never
    // exceeds 1, so it takes the progress directly.
    set_value(std::abs(step) <= 1 ? progress_ : current + (step > 0 ? 1.0f : -1.0f));
    const float shown = value();
    if (label) show_percent(*label, shown);
    // A widget that is gone cannot hold the game here either.
    const bool gone = (widget_ == Widget::slider && !slider_) ||
                      (widget_ == Widget::scrollbar && !scrollbar_) || (widget_ == Widget::image && !image_);
    return gone || shown >= complete_;
}

}  // namespace remote
