#pragma once
// Selectable: the base of the controls a pointer operates (Button, Toggle, Slider, Scrollbar,
// InputField). The dispatcher hit-tests graphics; a hit goes to the nearest enabled control on
// the hit graphic's object or above it, so a button's label passes presses to its button.
//
// A control takes pointer input only while it is interactable: its own flag is set, it is
// enabled and active, and no canvas group above says otherwise. A control that is not
// interactable still swallows the presses that reach it.
//
// With the colour-tint transition the control tints its target graphic (by default the
// graphic on its own object) with the colour of its state: normal, pressed or disabled.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect.hpp"

namespace platform::ui {

class Graphic;

enum class Transition : std::uint8_t { none = 0, color_tint = 1 };

class Selectable : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("interactable", interactable_);
        v.field("transition", transition_);
        v.field("target_graphic", target_graphic_);
        v.field("normal_color", normal_color_);
        v.field("pressed_color", pressed_color_);
        v.field("disabled_color", disabled_color_);
    }

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable);
    // Takes pointer input now (own flag, enabled and active, canvas groups).
    bool is_interactable() const;
    bool pressed() const { return pressed_; }
    Graphic* target_graphic() const { return target_graphic_.get(); }
    // The control's rect in canvas units.
    Rect rect() const;
    // Puts the colour of the current state on the target graphic.
    void refresh_tint();

    // Pointer input from the dispatcher, at points in canvas units. A press captures the
    // pointer: drags and the release go to the control that was pressed; a click is a release
    // over the control that was pressed.
    void pointer_down(Vec2 point);
    void pointer_drag(Vec2 point) { handle_drag(point); }
    void pointer_up(Vec2 point, bool over);

protected:
    virtual void handle_press(Vec2 /*point*/) {}
    virtual void handle_drag(Vec2 /*point*/) {}
    virtual void handle_click(Vec2 /*point*/) {}

private:
    bool interactable_ = true;
    Transition transition_ = Transition::color_tint;
    Ref<Graphic> target_graphic_;
    Color normal_color_{1, 1, 1, 1};
    Color pressed_color_{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color_{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed_ = false;
};

}  // namespace platform::ui
