/*
 * Keeps a graphic's membership of its canvas's hit list in step with enabling, moving and the
 * raycast flag. All changes go through join and leave, which do nothing further when repeated.
 */
#include "platform/ui/graphic.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_layout.hpp"
#include "platform/ui/ui_lookup.hpp"

namespace platform::ui {

void Graphic::on_enable() {
    canvas_.reset(nearest_component<Canvas>(object()));
    layout_.reset(own_component<RectLayout>(object()));
    if (raycast_target_) join();
}

void Graphic::on_disable() {
    leave();
}

void Graphic::on_parent_changed() {
    if (!active_and_enabled()) return;
    // Leaving comes first: on_enable replaces canvas_, and join adds nothing while hit_list_ is
    // still set.
    leave();
    on_enable();
}

void Graphic::set_raycast_target(bool target) {
    if (target == raycast_target_) return;
    raycast_target_ = target;
    if (!active_and_enabled()) return;
    if (target) {
        join();
    } else {
        leave();
    }
}

Rect Graphic::rect() const {
    if (const RectLayout* l = layout_.get()) return l->rect();
    return RectLayout::rect_of(object());
}

void Graphic::join() {
    if (Canvas* c = canvas_.get(); c && !hit_list_) c->hit_list().add(*this);
}

void Graphic::leave() {
    if (canvas_ && hit_list_) hit_list_->remove(*this);
    hit_list_ = nullptr;
    // Needed after remove too: if this graphic was the last entry, filling the gap wrote its slot
    // back.
    hit_slot_ = -1;
}

}  // namespace platform::ui
