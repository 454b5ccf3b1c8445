/*
 * Turns pointer input into presses, drags and clicks for the derived controls, and keeps the
 * target graphic's tint in step with the state. Code that changes the interactable or pressed flag
 * calls refresh_tint afterwards, which picks the colour afresh.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_layout.hpp"

namespace platform::ui {

void Selectable::on_create() {
    if (!target_graphic_) target_graphic_.reset(object().get_component<Graphic>());
}

void Selectable::on_enable() {
    refresh_tint();
}

void Selectable::on_disable() {
    pressed_ = false;
    refresh_tint();
}

void Selectable::set_interactable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    refresh_tint();
}

bool Selectable::is_interactable() const {
    return interactable_ && active_and_enabled() && CanvasGroup::allows_interaction(object());
}

Rect Selectable::rect() const {
    return RectLayout::rect_of(object());
}

void Selectable::refresh_tint() {
    Graphic* g = target_graphic_.get();
    if (!g || transition_ != Transition::color_tint) return;
    g->set_tint(!is_interactable() ? disabled_color_ : pressed_ ? pressed_color_ : normal_color_);
}

void Selectable::pointer_down(Vec2 point) {
    pressed_ = true;
    refresh_tint();
    handle_press(point);
}

void Selectable::pointer_up(Vec2 point, bool over) {
    // The flag is read before it is cleared. Disabling the control during a press has already
    // cleared it, so the later release makes no click, even if the control is enabled again by
    // then.
    const bool was_pressed = pressed_;
    pressed_ = false;
    refresh_tint();
    if (was_pressed && over && is_interactable()) handle_click(point);
}

}  // namespace platform::ui
