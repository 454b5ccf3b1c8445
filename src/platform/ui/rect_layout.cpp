/*
 * Computes rects lazily, parents first. rect() finds what it is measured against through
 * resolve(), brings the parent layout up to date, places its own frame in the parent's unscaled
 * frame and maps the result to canvas units. Changes travel down by version: a layout raises
 * version_ when its rect or map changes, and a child compares that with the value it last saw. The
 * static generation_ is for outside caches; rect() does not read it.
 */
#include "platform/ui/rect_layout.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_lookup.hpp"

namespace platform::ui {

void RectLayout::set(Vec2& field, Vec2 value) {
    // Writing the same value again, say every frame, leaves the caches valid.
    if (field == value) return;
    field = value;
    dirty_ = true;
    ++generation_;
}

void RectLayout::set_anchors(Vec2 min, Vec2 max) {
    set(anchor_min_, min);
    set(anchor_max_, max);
}

void RectLayout::resolve() const {
    const Object* parent = object().parent();
    resolved_ = true;
    resolved_parent_ = parent;
    parent_layout_.reset();
    canvas_.reset();
    // A new parent may carry the same version number as the old one, so the version check alone
    // could miss the change.
    dirty_ = true;
    canvas_root_ = false;
    // A canvas on the object itself wins over any ancestor; rect() then ignores the anchors and
    // the scale.
    if (Canvas* own = own_component<Canvas>(object())) {
        canvas_.reset(own);
        canvas_root_ = true;
        return;
    }
    for (const Object* at = parent; at; at = at->parent()) {
        if (RectLayout* l = own_component<RectLayout>(*at)) {
            // canvas_ stays empty in this case, and canvas() climbs through the parent layouts
            // instead.
            parent_layout_.reset(l);
            return;
        }
        if (Canvas* c = own_component<Canvas>(*at)) {
            canvas_.reset(c);
            return;
        }
    }
}

const Rect& RectLayout::rect() const {
    const RectLayout* parent_layout = parent_layout_.get();
    const Canvas* canvas = canvas_.get();
    // The last condition searches again while nothing has been found, or once the reference found
    // earlier has become null.
    if (!resolved_ || object().parent() != resolved_parent_ || (!parent_layout && !canvas)) {
        resolve();
        parent_layout = parent_layout_.get();
        canvas = canvas_.get();
    }
    static constexpr Rect kNothing{};
    const Rect* parent_frame = &kNothing;
    Map parent_map;
    std::uint32_t parent_version = 0;
    if (parent_layout) {
        // Called for its effect: it updates the parent's frame_, map_ and version_ before they are
        // read below.
        parent_layout->rect();
        parent_frame = &parent_layout->frame_;
        parent_map = parent_layout->map_;
        parent_version = parent_layout->version_;
    } else if (canvas) {
        parent_frame = &canvas->rect();
        parent_version = canvas->version();
    }
    // The scale is worked out on each call because a change of it sets neither dirty_ nor a parent
    // version.
    const Vec2 scale = canvas_root_ ? Vec2{1, 1} : own_scale();
    if (dirty_ || parent_version != seen_parent_version_ || scale != own_scale_) {
        frame_ = canvas_root_ ? *parent_frame : place(*parent_frame);
        own_scale_ = scale;
        // Scaling about the pivot: p -> (p - pivot) * scale + pivot, then the parent's map.
        const Vec2 pivot{frame_.min.x + frame_.width() * pivot_.x, frame_.min.y + frame_.height() * pivot_.y};
        // On one axis, pivot 100 and scale 0.5 under an unscaled parent give offset 50: 100 stays
        // at 100, and 60 lands on 80.
        const Map map{{parent_map.scale.x * scale.x, parent_map.scale.y * scale.y},
                      parent_map.apply({pivot.x * (1 - scale.x), pivot.y * (1 - scale.y)})};
        const Rect r{map.apply(frame_.min), map.apply(frame_.max)};
        // The map is compared as well, since an empty rect can stay the same while the scale its
        // children inherit changes.
        if (r != rect_ || map != map_) {
            rect_ = r;
            map_ = map;
            ++version_;
        }
        seen_parent_version_ = parent_version;
        dirty_ = false;
    }
    return rect_;
}

Vec2 RectLayout::own_scale() const {
    // The parent layout's scale is already in its map, so the product stops below it. A layout at
    // 0.5 inside a plain object at 0.5 gives 0.25.
    const Object* stop = parent_layout_ ? &parent_layout_->object() : canvas_ ? &canvas_->object() : nullptr;
    Vec2 scale{1, 1};
    for (const Object* at = &object(); at && at != stop; at = at->parent()) {
        const Vec3& s = at->transform().local_scale();
        scale = {scale.x * s.x, scale.y * s.y};
    }
    return scale;
}

Rect RectLayout::place(const Rect& p) const {
    const Vec2 size = p.size();
    const Vec2 box_min{p.min.x + anchor_min_.x * size.x, p.min.y + anchor_min_.y * size.y};
    const Vec2 box_max{p.min.x + anchor_max_.x * size.x, p.min.y + anchor_max_.y * size.y};
    // On one axis of a parent from 0 to 400, the default fields give an anchor box from 200 to
    // 200, a size of 100 and a pivot at 200, so the rect runs from 150 to 250.
    const Vec2 own{box_max.x - box_min.x + size_delta_.x, box_max.y - box_min.y + size_delta_.y};
    const Vec2 at{box_min.x + (box_max.x - box_min.x) * pivot_.x + anchored_position_.x,
                  box_min.y + (box_max.y - box_min.y) * pivot_.y + anchored_position_.y};
    const Vec2 min{at.x - own.x * pivot_.x, at.y - own.y * pivot_.y};
    return {min, {min.x + own.x, min.y + own.y}};
}

Canvas* RectLayout::canvas() const {
    rect();  // resolves the chain
    if (Canvas* c = canvas_.get()) return c;
    if (const RectLayout* p = parent_layout_.get()) return p->canvas();
    return nullptr;
}

Rect RectLayout::screen_rect() const {
    const Canvas* c = canvas();
    return c ? rect().scaled(c->scale()) : rect();
}

Vec2 RectLayout::scale_of(const Object& o) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (const RectLayout* l = own_component<RectLayout>(*at)) return l->scale();
        if (own_component<Canvas>(*at)) break;
    }
    return {1, 1};
}

Rect RectLayout::rect_of(const Object& o) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (const RectLayout* l = own_component<RectLayout>(*at)) return l->rect();
        if (const Canvas* c = own_component<Canvas>(*at)) return c->rect();
    }
    return {};
}

}  // namespace platform::ui
