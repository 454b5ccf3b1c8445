#pragma once
// Scrollbar: a position 0..1 with a handle that covers `size` (0..1) of the track. Pressing or
// dragging on the track puts the middle of the handle under the pointer. Changes run
// "on_value_changed" with the new position.
#include <functional>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/reflect/operation_call.hpp"
#include "platform/ui/direction.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

class RectLayout;

class Scrollbar final : public Selectable {
public:
    template <class V>
    void describe(V& v) {
        Selectable::describe(v);
        v.field("value", value_);
        v.field("size", size_);
        v.field("direction", direction_);
        v.field("handle_rect", handle_rect_);
        v.field("on_value_changed", on_value_changed);
    }

    void on_create() override;

    float value() const { return value_; }
    // Clamps to 0..1; runs the handlers when the value changes.
    void set_value(float value);
    void set_value_without_notify(float value);
    float size() const { return size_; }
    void set_size(float size);
    Direction direction() const { return direction_; }

    std::vector<OperationCall> on_value_changed;
    std::vector<std::function<void(float)>> on_value_changed_listeners;

protected:
    void handle_press(Vec2 point) override { handle_drag(point); }
    void handle_drag(Vec2 point) override;

private:
    bool assign(float value);
    void place_handle();

    float value_ = 0;
    float size_ = 0.2f;
    Direction direction_ = Direction::left_to_right;
    Ref<RectLayout> handle_rect_;
};

}  // namespace platform::ui
