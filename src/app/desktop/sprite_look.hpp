#pragma once
// SpriteLook: how the UI draws a named sprite. The game ships no pictures: each sprite name the
// scenes use ("button", "panel", "lock", "bus1".."bus6", backgrounds, avatars, flags) maps to a
// procedural shape the UI shader paints in the image's rect, in two colours that the image's
// own colour, tint and group alpha then multiply. Unknown names get a rounded box in a colour
// made from the name, so a new sprite is visible before it has a look of its own.
#include <cstdint>
#include <string_view>

#include "platform/core/math.hpp"

namespace app::desktop {

// Shape numbers shared with the UI fragment shader.
enum class SpriteShape : std::uint8_t {
    text = 0,      // glyph coverage from the font atlas
    flat = 1,      // a plain rectangle
    box = 2,       // rounded box, lit from above, with a border in the second colour
    backdrop = 3,  // full-screen gradient from the first colour (top) to the second, with soft bands
    lock = 4,      // a padlock on a box of the second colour (transparent second colour: no box)
    bus = 5,       // a side view of a bus: body in the first colour, windows in the second
    avatar = 6,    // a round portrait
    flag = 7,      // three stripes: first colour, white, second colour
    picture = 8,   // a downloaded picture, sampled from its own texture (see UiPictureQuad)
};

struct SpriteLook {
    SpriteShape shape = SpriteShape::flat;
    platform::Color first;
    platform::Color second;

    // The look of a sprite name; "" is a plain rectangle of the image's colour.
    static SpriteLook of(std::string_view sprite);
};

}  // namespace app::desktop
