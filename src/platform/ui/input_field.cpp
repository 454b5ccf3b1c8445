/*
 * Edits UTF-8 text by whole characters within the limit. Text set by code goes through assign,
 * while typing and backspace work on the end of text_. Both update the shown text before they
 * notify, and an edit that leaves the text as it was notifies no one.
 */
#include "platform/ui/input_field.hpp"

#include "platform/ui/text.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

namespace {

// Continuation bytes have the form 10xxxxxx, so the top two bits tell them from bytes that start a
// character.
bool continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the first `limit` UTF-8 characters of `s` (all of it when limit <= 0).
std::size_t prefix_bytes(std::string_view s, int limit) {
    if (limit <= 0) return s.size();
    int chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (continuation_byte(s[i])) continue;
        // The cut falls where the first character past the limit starts: limit 2 keeps 3 bytes of
        // "aéb".
        if (chars == limit) return i;
        ++chars;
    }
    return s.size();
}

}  // namespace

void InputField::on_create() {
    Selectable::on_create();
    // Text filled in through describe bypasses assign, so the limit is applied here, without an
    // event.
    text_.resize(prefix_bytes(text_, character_limit_));
    show();
}

void InputField::on_disable() {
    Selectable::on_disable();
    focused_ = false;  // quietly: handlers should not run while a panel is being torn down
}

bool InputField::assign(std::string_view text) {
    text = text.substr(0, prefix_bytes(text, character_limit_));
    if (text == text_) return false;
    text_.assign(text);
    show();
    return true;
}

void InputField::set_text(std::string_view text) {
    if (assign(text)) changed();
}

void InputField::set_text_without_notify(std::string_view text) {
    assign(text);
}

void InputField::changed() {
    fire(on_value_changed, on_value_changed_listeners, text_);
}

void InputField::end_edit() {
    if (!focused_) return;
    // Cleared before firing, so a handler that calls end_edit again causes no second event.
    focused_ = false;
    fire(on_end_edit, on_end_edit_listeners, text_);
}

void InputField::type(std::string_view utf8) {
    const std::size_t before = text_.size();
    text_.append(utf8);
    text_.resize(prefix_bytes(text_, character_limit_));
    if (text_.size() == before) return;
    show();
    changed();
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Steps back to the byte that starts the last character, so an "é" loses both its bytes.
    std::size_t end = text_.size() - 1;
    while (end > 0 && continuation_byte(text_[end])) --end;
    text_.resize(end);
    show();
    changed();
}

void InputField::show() {
    if (Text* t = text_component_.get()) t->text = text_.empty() ? placeholder_ : text_;
}

}  // namespace platform::ui
