/*
 * Hands scene-bound calls and script listeners to fire in one call.
 */
#include "platform/ui/button.hpp"

#include "platform/ui/ui_event.hpp"

namespace platform::ui {

void Button::click() {
    fire(on_click, on_click_listeners);
}

}  // namespace platform::ui
