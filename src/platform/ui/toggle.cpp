/*
 * Flips a boolean on each click and shows or hides the mark to match. The state and the mark are
 * updated before the handlers run, and setting the current state again runs none.
 */
#include "platform/ui/toggle.hpp"

#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

void Toggle::on_create() {
    Selectable::on_create();
    show();
}

void Toggle::set_is_on(bool on) {
    if (on == is_on_) return;
    set_is_on_without_notify(on);
    fire(on_value_changed, on_value_changed_listeners, is_on_);
    for (const OperationCall& call : is_on_ ? on_turned_on : on_turned_off) call.invoke();
}

void Toggle::set_is_on_without_notify(bool on) {
    is_on_ = on;
    show();
}

void Toggle::show() {
    if (Graphic* g = graphic_.get()) g->set_enabled(is_on_);
}

}  // namespace platform::ui
