#pragma once
// Toggle: an on/off switch. A click flips it; its `graphic` (the check mark) is enabled while it
// is on. Changes run "on_value_changed" with the new state, then "on_turned_on" or
// "on_turned_off" (calls without an argument, for operations that switch one way each).
#include <functional>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/reflect/operation_call.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

class Toggle final : public Selectable {
public:
    template <class V>
    void describe(V& v) {
        Selectable::describe(v);
        v.field("is_on", is_on_);
        v.field("graphic", graphic_);
        v.field("on_value_changed", on_value_changed);
        v.field("on_turned_on", on_turned_on);
        v.field("on_turned_off", on_turned_off);
    }

    void on_create() override;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);

    std::vector<OperationCall> on_value_changed;
    std::vector<OperationCall> on_turned_on;
    std::vector<OperationCall> on_turned_off;
    std::vector<std::function<void(bool)>> on_value_changed_listeners;

protected:
    void handle_click(Vec2) override { set_is_on(!is_on_); }

private:
    void show();

    bool is_on_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace platform::ui
