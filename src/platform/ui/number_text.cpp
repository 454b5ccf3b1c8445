/*
 * Formats the number in a stack buffer, then rebuilds the string in place.
 */
#include "platform/ui/number_text.hpp"

#include <array>
#include <charconv>

namespace platform::ui {

void set_number_text(Text& text, int value, std::string_view prefix, std::string_view suffix) {
    // The longest 32-bit value, -2147483648, takes 11 characters.
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.text.assign(prefix);
    text.text.append(digits.data(), end);
    text.text.append(suffix);
}

}  // namespace platform::ui
