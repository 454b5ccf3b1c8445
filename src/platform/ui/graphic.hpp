#pragma once
// Graphic: the base of everything a canvas draws (Image, Panel, Text). It carries the colour,
// the tint a control puts on its target graphic (pressed, disabled), and whether pointer events
// can hit it. An enabled, active raycast-target graphic sits in the hit list of its canvas (the
// nearest Canvas above it, looked up when it is enabled or moved); that list is what the
// dispatcher hit-tests, so nothing walks the tree per click.
//
// The renderer draws colour x tint x the alpha of the canvas groups above. Colour and the
// fields of the graphic types are plain data: scripts set them freely.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect.hpp"

namespace platform::ui {

class Canvas;
class HitList;
class RectLayout;

class Graphic : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("color", color);
        v.field("raycast_target", raycast_target_);
    }

    void on_enable() override;
    void on_disable() override;
    // Moved: the canvas may differ, and the hierarchy order has changed.
    void on_parent_changed() override;

    Color color;

    const Color& tint() const { return tint_; }
    void set_tint(const Color& tint) { tint_ = tint; }
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool target);
    // In its canvas's hit list: enabled, active, a raycast target, under a canvas.
    bool hit_testable() const { return hit_slot_ >= 0; }

    // The canvas found when the graphic was last enabled (nullptr if none).
    Canvas* canvas() const { return canvas_.get(); }
    // Where the graphic is, in canvas units: its object's layout rect.
    Rect rect() const;

private:
    friend class HitList;
    void join();
    void leave();

    bool raycast_target_ = true;
    Color tint_;
    Ref<Canvas> canvas_;
    Ref<RectLayout> layout_;
    HitList* hit_list_ = nullptr;  // the list it is in, valid while canvas_ lives
    std::int32_t hit_slot_ = -1;
};

}  // namespace platform::ui
