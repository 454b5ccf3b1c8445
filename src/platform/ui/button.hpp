#pragma once
// Button: runs its click handlers when clicked. Scene files bind calls in "on_click"; scripts
// add listeners: button.on_click_listeners.push_back([&] { ... }).
#include <functional>
#include <vector>

#include "platform/reflect/operation_call.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

class Button final : public Selectable {
public:
    template <class V>
    void describe(V& v) {
        Selectable::describe(v);
        v.field("on_click", on_click);
    }

    // Runs the click handlers, as a click does.
    void click();

    std::vector<OperationCall> on_click;
    std::vector<std::function<void()>> on_click_listeners;

protected:
    void handle_click(Vec2) override { click(); }
};

}  // namespace platform::ui
