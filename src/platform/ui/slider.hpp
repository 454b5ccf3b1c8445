#pragma once
// Slider: a value between min_value and max_value (whole numbers if asked), set by pressing or
// dragging along its rect in its direction. It keeps its optional parts in place: the fill
// spans from the start to the value, the handle sits at the value. Changes run
// "on_value_changed" with the new value.
#include <functional>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/reflect/operation_call.hpp"
#include "platform/ui/direction.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

class RectLayout;

class Slider final : public Selectable {
public:
    template <class V>
    void describe(V& v) {
        Selectable::describe(v);
        v.field("min_value", min_value_);
        v.field("max_value", max_value_);
        v.field("value", value_);
        v.field("whole_numbers", whole_numbers_);
        v.field("direction", direction_);
        v.field("fill_rect", fill_rect_);
        v.field("handle_rect", handle_rect_);
        v.field("on_value_changed", on_value_changed);
    }

    void on_create() override;

    float value() const { return value_; }
    // Clamps (and rounds, for whole numbers); runs the handlers when the value changes.
    void set_value(float value);
    void set_value_without_notify(float value);
    // The value as a fraction 0..1 of the range.
    float normalized_value() const;
    void set_normalized_value(float fraction);
    float min_value() const { return min_value_; }
    float max_value() const { return max_value_; }
    void set_range(float min_value, float max_value);
    bool whole_numbers() const { return whole_numbers_; }
    void set_whole_numbers(bool whole);
    Direction direction() const { return direction_; }

    std::vector<OperationCall> on_value_changed;
    std::vector<std::function<void(float)>> on_value_changed_listeners;

protected:
    void handle_press(Vec2 point) override { handle_drag(point); }
    void handle_drag(Vec2 point) override;

private:
    float constrained(float value) const;
    // Returns whether the value changed.
    bool assign(float value);
    void place_parts();

    float min_value_ = 0;
    float max_value_ = 1;
    float value_ = 0;
    bool whole_numbers_ = false;
    Direction direction_ = Direction::left_to_right;
    Ref<RectLayout> fill_rect_;
    Ref<RectLayout> handle_rect_;
};

}  // namespace platform::ui
