#include "platform/ui/rect_layout.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_lookup.hpp"

namespace platform::ui {

void RectLayout::set(Vec2& field, Vec2 value) {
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
    dirty_ = true;
    canvas_root_ = false;
    if (Canvas* own = own_component<Canvas>(object())) {
        canvas_.reset(own);
        canvas_root_ = true;
        return;
    }
    for (const Object* at = parent; at; at = at->parent()) {
        if (RectLayout* l = own_component<RectLayout>(*at)) {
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
    if (!resolved_ || object().parent() != resolved_parent_ || (!parent_layout && !canvas)) {
        resolve();
        parent_layout = parent_layout_.get();
        canvas = canvas_.get();
    }
    static constexpr Rect kNothing{};
    const Rect* parent_rect = &kNothing;
    std::uint32_t parent_version = 0;
    if (parent_layout) {
        parent_rect = &parent_layout->rect();
        parent_version = parent_layout->version_;
    } else if (canvas) {
        parent_rect = &canvas->rect();
        parent_version = canvas->version();
    }
    if (dirty_ || parent_version != seen_parent_version_) {
        const Rect r = canvas_root_ ? *parent_rect : place(*parent_rect);
        if (r != rect_) {
            rect_ = r;
            ++version_;
        }
        seen_parent_version_ = parent_version;
        dirty_ = false;
    }
    return rect_;
}

Rect RectLayout::place(const Rect& p) const {
    const Vec2 size = p.size();
    const Vec2 box_min{p.min.x + anchor_min_.x * size.x, p.min.y + anchor_min_.y * size.y};
    const Vec2 box_max{p.min.x + anchor_max_.x * size.x, p.min.y + anchor_max_.y * size.y};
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

Rect RectLayout::rect_of(const Object& o) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (const RectLayout* l = own_component<RectLayout>(*at)) return l->rect();
        if (const Canvas* c = own_component<Canvas>(*at)) return c->rect();
    }
    return {};
}

}  // namespace platform::ui
