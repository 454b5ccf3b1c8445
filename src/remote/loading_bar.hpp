#pragma once
// LoadingBar: the animated loading bar of the start-up scene. It drives the first of three
// widgets that is present (a slider with its own range, a scroll bar or a filled image, both
// 0..1) from empty towards full over the loading time, moving the shown value by at most 1 per
// frame, keeps a "Loading... ( n% )" label up to date, and reports completion when the value
// reaches 90 % of the way.
//
// It always completes: a loading time at or below 0 fills the bar at once, and a slider whose
// maximum is below 90 completes when it is full.
#include <cstdint>

#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace remote {

class LoadingBar {
public:
    // Picks the widget and sets it to 0; false when none of them is present.
    bool begin(const platform::Ref<platform::ui::Slider>& slider,
               const platform::Ref<platform::ui::Scrollbar>& scrollbar,
               const platform::Ref<platform::ui::Image>& image, float loading_time);
    // Advances one frame of `dt` seconds; returns true on the frame the bar completes.
    bool advance(float dt, platform::ui::Text* label);

private:
    enum class Widget : std::uint8_t { none, slider, scrollbar, image };

    float value() const;
    void set_value(float value);
    void show_percent(platform::ui::Text& label, float value);

    Widget widget_ = Widget::none;
    platform::Ref<platform::ui::Slider> slider_;
    platform::Ref<platform::ui::Scrollbar> scrollbar_;
    platform::Ref<platform::ui::Image> image_;
    float progress_ = 0;
    float rate_ = 0;
    float full_ = 1;      // progress of a full bar
    float complete_ = 0;  // value at which the bar completes
    int shown_percent_ = -1;
};

}  // namespace remote
