#pragma once
// SpriteLook: how the UI draws a named sprite. The game ships no pictures: each sprite name the
// scenes use ("button", "panel", "lock", icons, "dial", "frame", backgrounds, avatars, flags) maps to a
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
    arrow = 9,     // an arrow pointing up, in the first colour with a border of the second
    pedal = 10,    // a ribbed pedal filling the rect: plate in the first colour, ribs in the second
    // Round icon buttons: a disc in the first colour with a glyph in the second.
    icon_wheel = 12,  // a steering wheel, turned by its slider's value
    icon_left = 13,   // indicator arrows
    icon_right = 14,
    icon_lights = 15,
    icon_camera = 16,
    icon_pause = 17,
    icon_horn = 18,
    icon_nitro = 19,  // a lightning bolt
    icon_handbrake = 20,
    icon_orbit = 21,       // a circling arrow round a dot
    icon_steer_mode = 22,  // a small wheel between two arrows
    icon_tick = 23,
    icon_cross = 24,
    icon_star = 25,
    icon_round = 26,  // no glyph: a text label (a gear letter) goes over it
    dial = 27,        // the speedometer's face: ticks over 240 degrees, the top sixth red
    needle = 28,      // the speedometer's needle, pointing up from the centre
    frame = 29,       // a framed panel: body in the first colour, header band in the second
    coin = 30,
    map_frame = 31,  // a rounded rim in the second colour, clear inside
};

// The UI shader is built as one program per family of shapes. A software rasteriser (and many
// phone GPUs) runs every branch of a shader for every pixel, so in one program the costly
// icons and figures would be paid for by every glyph of text and every plain box.
enum class UiShaderFamily : std::uint8_t {
    plain = 0,     // text, flat rectangles, boxes, the backdrop, the map's rim, pictures
    figures = 1,   // padlock, bus, avatar, flag, arrow, framed panel, coin
    controls = 2,  // pedals, the round icon buttons, the speedometer's dial and needle
};
inline constexpr int kUiShaderFamilies = 3;

constexpr UiShaderFamily shader_family(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::lock:
        case SpriteShape::bus:
        case SpriteShape::avatar:
        case SpriteShape::flag:
        case SpriteShape::arrow:
        case SpriteShape::frame:
        case SpriteShape::coin:
            return UiShaderFamily::figures;
        case SpriteShape::pedal:
        case SpriteShape::dial:
        case SpriteShape::needle:
            return UiShaderFamily::controls;
        default:
            return shape >= SpriteShape::icon_wheel && shape <= SpriteShape::icon_round
                       ? UiShaderFamily::controls
                       : UiShaderFamily::plain;
    }
}

// Whether the shape reads a slider's value through the fill amount.
constexpr bool shows_slider_value(SpriteShape shape) {
    return shape == SpriteShape::icon_wheel;
}

struct SpriteLook {
    SpriteShape shape = SpriteShape::flat;
    platform::Color first;
    platform::Color second;

    // The look of a sprite name; "" is a plain rectangle of the image's colour.
    static SpriteLook of(std::string_view sprite);
};

}  // namespace app::desktop
