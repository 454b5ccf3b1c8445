/*
 * Keeps the graphics in an array that add and remove change without regard to order, and leaves
 * sorting and measuring to refresh. Each graphic stores its own index in hit_slot_, so the array
 * and the slots must change together. graphics() and rects() match index by index only after a
 * refresh.
 */
#include "platform/ui/hit_list.hpp"

#include <cassert>

#include "platform/core/object.hpp"
#include "platform/core/tree_walk.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_layout.hpp"

namespace platform::ui {

void HitList::add(Graphic& g) {
    g.hit_list_ = this;
    g.hit_slot_ = static_cast<std::int32_t>(items_.size());
    items_.push_back(&g);
    ordered_ = false;
}

void HitList::remove(Graphic& g) {
    if (g.hit_slot_ < 0) return;
    const auto slot = static_cast<std::size_t>(g.hit_slot_);
    g.hit_slot_ = -1;
    g.hit_list_ = nullptr;
    // The last item fills the gap, so removal takes constant time but breaks the order.
    items_[slot] = items_.back();
    items_[slot]->hit_slot_ = static_cast<std::int32_t>(slot);
    items_.pop_back();
    ordered_ = false;
}

void HitList::refresh(const Canvas& canvas) {
    const bool reorder = !ordered_;
    if (reorder) {
        // A slot of -1 marks a graphic as not yet collected in this walk.
        for (Graphic* g : items_) g->hit_slot_ = -1;
        walk_.clear();
        collect(canvas.object());
        assert(walk_.size() == items_.size() && "every listed graphic sits active under its canvas");
        items_.swap(walk_);
        ordered_ = true;
    }
    // A reorder forces measuring even if no layout moved, because rects_ runs parallel to items_.
    if (reorder || measured_generation_ != RectLayout::generation() ||
        measured_canvas_version_ != canvas.version()) {
        rects_.resize(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) rects_[i] = items_[i]->rect();
        measured_generation_ = RectLayout::generation();
        measured_canvas_version_ = canvas.version();
    }
}

void HitList::collect(const Object& root) {
    walk_tree(root, [this](const Object& o) {
        if (!o.active_in_hierarchy()) return false;
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            // A nested canvas may lie below this root; its graphics name another list and are left
            // out.
            if (g && g->hit_list_ == this && g->hit_slot_ < 0) {
                g->hit_slot_ = static_cast<std::int32_t>(walk_.size());
                walk_.push_back(g);
            }
        }
        return true;
    });
}

}  // namespace platform::ui
