#pragma once
// Canvas: the root of a UI tree. Everything below it is laid out in canvas units inside the
// canvas rect, which spans the screen: rect = (0, 0) .. screen size / scale.
//
// The scale (screen pixels per canvas unit) follows the scale mode:
//  - scale_with_screen_size: the reference size (e.g. 1280x720) is fitted to the screen, as
//    `screen_match_mode` says:
//      match_width_or_height: `match` blends between following the width (0) and the height
//        (1), geometrically, so that a screen twice as wide and half as tall scales by 1 at 0.5;
//      expand: the smaller of the two ratios, so the whole reference rect is always on screen
//        and the canvas grows past it on the longer side (wider phones, squarer tablets);
//      shrink: the larger, so the canvas never exceeds the reference rect on either side.
//  - constant_pixel_size: the scale is `scale_factor`.
// The screen size comes from the UI dispatcher, which the front end tells the window size
// (headless: 1280x720). Canvases stack by sort order (higher on top); equal orders stack in the
// order they were enabled. The canvas keeps the list of its hit-testable graphics.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/hit_list.hpp"
#include "platform/ui/rect.hpp"

namespace platform::ui {

enum class ScaleMode : std::uint8_t { constant_pixel_size = 0, scale_with_screen_size = 1 };
enum class ScreenMatchMode : std::uint8_t { match_width_or_height = 0, expand = 1, shrink = 2 };

class Canvas final : public Component {
public:
    static constexpr Vec2 kDefaultScreen{1280, 720};

    template <class V>
    void describe(V& v) {
        v.field("reference_size", reference_size_);
        v.field("scale_mode", scale_mode_);
        v.field("screen_match_mode", screen_match_mode_);
        v.field("match", match_);
        v.field("scale_factor", scale_factor_);
        v.field("sort_order", sort_order_);
    }

    void on_enable() override;

    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 pixels);
    Vec2 reference_size() const { return reference_size_; }
    void set_reference_size(Vec2 size);
    ScaleMode scale_mode() const { return scale_mode_; }
    void set_scale_mode(ScaleMode mode);
    float match() const { return match_; }
    ScreenMatchMode screen_match_mode() const { return screen_match_mode_; }
    void set_screen_match_mode(ScreenMatchMode mode);
    void set_match(float match);
    void set_scale_factor(float factor);
    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }
    // Orders canvases of equal sort order: later enabled is higher.
    std::uint64_t enable_sequence() const { return enable_sequence_; }

    // Screen pixels per canvas unit.
    float scale() const;
    // The whole canvas in canvas units.
    const Rect& rect() const;
    // Changes whenever rect() or scale() may have changed; layouts below compare it.
    std::uint32_t version() const { return version_; }
    Vec2 to_canvas(Vec2 screen) const;

    HitList& hit_list() { return hit_list_; }

private:
    void changed();
    void refresh() const;

    Vec2 reference_size_{1280, 720};
    ScaleMode scale_mode_ = ScaleMode::scale_with_screen_size;
    ScreenMatchMode screen_match_mode_ = ScreenMatchMode::match_width_or_height;
    float match_ = 0;
    float scale_factor_ = 1;
    int sort_order_ = 0;
    Vec2 screen_size_ = kDefaultScreen;

    mutable bool stale_ = true;
    mutable float scale_ = 1;
    mutable Rect rect_;
    std::uint32_t version_ = 1;
    std::uint64_t enable_sequence_ = 0;
    HitList hit_list_;

    // Only orders canvases; it never needs resetting.
    static inline std::uint64_t next_enable_sequence_ = 0;
};

}  // namespace platform::ui
