#pragma once
// Writing whole numbers into a Text for read-outs that change every few frames (speed,
// distance): the digits and a unit are written into the text's own storage, so once the text
// has held its longest value nothing is allocated. Callers write only when the number changes.
#include <string_view>

#include "platform/ui/text.hpp"

namespace platform::ui {

// text = prefix, then `value` in decimal, then suffix ("", 42, " m" -> "42 m").
void set_number_text(Text& text, int value, std::string_view prefix = {}, std::string_view suffix = {});

}  // namespace platform::ui
