#pragma once
// Text: a line or block of text drawn in its rect with a font size (canvas units), a colour and
// an alignment within the rect. `font` names the font (empty: the default font).
#include <cstdint>
#include <string>

#include "platform/ui/graphic.hpp"

namespace platform::ui {

// Where text sits in its rect, row by row from the top: 0 upper left .. 8 lower right.
enum class TextAlignment : std::uint8_t {
    upper_left = 0,
    upper_center = 1,
    upper_right = 2,
    middle_left = 3,
    middle_center = 4,
    middle_right = 5,
    lower_left = 6,
    lower_center = 7,
    lower_right = 8,
};

class Text final : public Graphic {
public:
    template <class V>
    void describe(V& v) {
        Graphic::describe(v);
        v.field("text", text);
        v.field("font", font);
        v.field("font_size", font_size);
        v.field("alignment", alignment);
    }

    std::string text;
    std::string font;
    int font_size = 14;
    TextAlignment alignment = TextAlignment::upper_left;
};

}  // namespace platform::ui
