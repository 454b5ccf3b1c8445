#pragma once
// InputField: a line of text the player types. A click focuses it (the dispatcher then sends it
// typed text and keys); pressing elsewhere, Enter or Escape ends the edit (disabling it drops the focus
// without an end of edit). Every change runs "on_value_changed" with the new text; the end of an edit runs
// "on_end_edit" with the text. `character_limit` counts characters (0: no limit). The optional
// `text_component` shows the text, or the placeholder while the text is empty.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/reflect/operation_call.hpp"
#include "platform/ui/selectable.hpp"

namespace platform::ui {

class Text;

class InputField final : public Selectable {
public:
    template <class V>
    void describe(V& v) {
        Selectable::describe(v);
        v.field("text", text_);
        v.field("placeholder", placeholder_);
        v.field("character_limit", character_limit_);
        v.field("text_component", text_component_);
        v.field("on_value_changed", on_value_changed);
        v.field("on_end_edit", on_end_edit);
    }

    void on_create() override;
    void on_disable() override;

    const std::string& text() const { return text_; }
    // Cut to the character limit; runs on_value_changed when the text changes.
    void set_text(std::string_view text);
    void set_text_without_notify(std::string_view text);
    const std::string& placeholder() const { return placeholder_; }
    int character_limit() const { return character_limit_; }
    bool showing_placeholder() const { return text_.empty(); }

    // Editing, driven by the dispatcher.
    bool focused() const { return focused_; }
    void begin_edit() { focused_ = true; }
    void end_edit();
    // Appends typed UTF-8 text, up to the character limit.
    void type(std::string_view utf8);
    // Removes the last character.
    void backspace();

    std::vector<OperationCall> on_value_changed;
    std::vector<OperationCall> on_end_edit;
    std::vector<std::function<void(const std::string&)>> on_value_changed_listeners;
    std::vector<std::function<void(const std::string&)>> on_end_edit_listeners;

protected:
    void handle_click(Vec2) override { begin_edit(); }

private:
    // Returns whether the text changed.
    bool assign(std::string_view text);
    void changed();
    void show();

    std::string text_;
    std::string placeholder_;
    int character_limit_ = 0;
    Ref<Text> text_component_;
    bool focused_ = false;
};

}  // namespace platform::ui
