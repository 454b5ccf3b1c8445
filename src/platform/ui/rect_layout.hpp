#pragma once
// RectLayout: where a UI object sits inside its parent's rect, in canvas units.
//
//   anchor_min, anchor_max  corners of the anchor box, as fractions (0..1) of the parent rect
//   pivot                   the point of this rect (fractions of its size) that is placed
//   anchored_position       offset of the pivot from its spot in the anchor box
//   size_delta              size added to the anchor box (for equal anchors: the size itself)
//
// So equal anchors give a fixed-size rect placed relative to one point of the parent, and
// anchors (0,0)..(1,1) with size_delta (-20,-20) give the parent rect inset by 10 on each side.
// The parent rect is the nearest ancestor's RectLayout, or the canvas rect; a RectLayout on the
// canvas object itself is the canvas rect. An object without a RectLayout fills its parent.
//
// The objects' local scale (x and y) applies too: a layout is scaled about its pivot by the
// scale of its object and of the objects between it and its parent layout, and everything laid
// out inside it is scaled with it. So a panel at scale 0 has an empty rect, as do its children,
// and is neither drawn nor hit. Objects without a RectLayout fill their parent unscaled.
//
// rect() is cached. Each layout remembers the version of its parent's rect it was computed from
// and recomputes only when its own fields, the parent's rect, its parent object or the screen
// changed, so reading it every frame costs a walk of version checks up to the canvas. Beside
// that, generation() counts layout changes anywhere (fields, layouts added or removed, objects
// moved), so that caches of many rects (the hit lists) know when to measure again.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/rect.hpp"

namespace platform::ui {

class Canvas;

class RectLayout final : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("anchor_min", anchor_min_);
        v.field("anchor_max", anchor_max_);
        v.field("pivot", pivot_);
        v.field("anchored_position", anchored_position_);
        v.field("size_delta", size_delta_);
    }

    void on_enable() override { ++generation_; }
    void on_disable() override { ++generation_; }
    void on_parent_changed() override { ++generation_; }

    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchored_position() const { return anchored_position_; }
    Vec2 size_delta() const { return size_delta_; }
    void set_anchor_min(Vec2 v) { set(anchor_min_, v); }
    void set_anchor_max(Vec2 v) { set(anchor_max_, v); }
    void set_anchors(Vec2 min, Vec2 max);
    void set_pivot(Vec2 v) { set(pivot_, v); }
    void set_anchored_position(Vec2 v) { set(anchored_position_, v); }
    void set_size_delta(Vec2 v) { set(size_delta_, v); }

    // The rect in canvas units (origin at the canvas's lower left, y up), scaled.
    const Rect& rect() const;
    // How much the layout is scaled in all, on each axis (1 unless an object on the way is).
    Vec2 scale() const {
        rect();
        return map_.scale;
    }
    // The rect in screen pixels.
    Rect screen_rect() const;
    bool contains(Vec2 canvas_point) const { return rect().contains(canvas_point); }
    // The canvas this layout is measured in (nullptr when not under one).
    Canvas* canvas() const;

    // The rect of any UI object: its RectLayout's, else its parent's (filled), else the canvas's.
    static Rect rect_of(const Object& o);
    // The scale of that rect: its RectLayout's, else 1.
    static Vec2 scale_of(const Object& o);
    // Whether that scale is 0 on an axis: such an object is neither drawn nor pressed.
    static bool scaled_to_nothing(const Object& o) {
        const Vec2 s = scale_of(o);
        return s.x == 0 || s.y == 0;
    }
    // Changes whenever any layout may have moved. It only ever grows; nothing resets it.
    static std::uint64_t generation() { return generation_ + Transform::scale_changes(); }

private:
    // p -> p * scale + offset, from a layout's unscaled space to canvas units.
    struct Map {
        Vec2 scale{1, 1};
        Vec2 offset{0, 0};
        Vec2 apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
        friend bool operator==(const Map&, const Map&) = default;
    };

    void set(Vec2& field, Vec2 value);
    void resolve() const;
    Rect place(const Rect& parent) const;
    // The product of the local scales from this object up to the parent layout's (excluded).
    Vec2 own_scale() const;

    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_position_{0, 0};
    Vec2 size_delta_{100, 100};

    // What the rect is measured against, found again when the parent object changes.
    mutable bool resolved_ = false;
    mutable const Object* resolved_parent_ = nullptr;
    mutable Ref<RectLayout> parent_layout_;
    mutable Ref<Canvas> canvas_;  // the parent canvas, or this object's own
    mutable bool canvas_root_ = false;

    mutable Rect frame_;  // the rect before scaling, in the parent's unscaled space
    mutable Map map_;     // this layout's unscaled space to canvas units
    mutable Vec2 own_scale_{1, 1};
    mutable Rect rect_;
    mutable bool dirty_ = true;
    mutable std::uint32_t seen_parent_version_ = 0;
    mutable std::uint32_t version_ = 1;  // bumped when rect_ changes

    static inline std::uint64_t generation_ = 1;
};

}  // namespace platform::ui
