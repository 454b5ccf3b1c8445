/*
 * Turns a sprite name into a shape and two colours. SpriteLook::of() tries three sources in order:
 * the empty name gives a white rectangle, a name in the fixed table gives its row, and any other
 * name gives a box whose colour is computed from the letters. Nothing is stored between calls, so
 * the same name has the same look on every frame and in every run. The result is a value that
 * callers may keep or change freely.
 */
#include "app/desktop/sprite_look.hpp"

#include <array>

namespace app::desktop {

namespace {

using platform::Color;

// Splits 0xRRGGBB into channels from 0 to 1, with the opacity given apart. 0x2F7FD8 has the bytes
// 47, 127 and 216, which become about 0.18, 0.50 and 0.85. Being constexpr, it lets the whole
// table below be built at compile time.
constexpr Color rgb(std::uint32_t hex, float a = 1) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, a};
}

// One row of the table. The name is a view that owns nothing, so it must point at text that lives
// as long as the program, as the string literals below do.
struct Named {
    std::string_view name;
    SpriteLook look;
};

// The array takes its length from the rows, so a look is added by adding a line. Names are
// compared exactly, capitals included, and the first match wins, so a second row with the same
// name would never be reached. What the two colours mean depends on the shape: "lock" has a second
// colour with opacity 0 and so gets no box behind it, while "lock_cell" has an opaque one and
// does.
constexpr std::array kLooks = {
    Named{"button", {SpriteShape::box, rgb(0x2F7FD8), rgb(0x173F73)}},
    Named{"button_go", {SpriteShape::box, rgb(0x36B24A), rgb(0x1B5E27)}},
    Named{"button_home", {SpriteShape::box, rgb(0x5A6B82), rgb(0x2C3645)}},
    Named{"panel", {SpriteShape::box, rgb(0x1C2636, 0.94f), rgb(0x3A4A63)}},
    Named{"field", {SpriteShape::box, rgb(0xF2F4F8), rgb(0x8792A2)}},
    Named{"bar", {SpriteShape::box, rgb(0x2A2E35), rgb(0x5A6270)}},
    Named{"loading", {SpriteShape::flat, rgb(0xFFFFFF), rgb(0xFFFFFF)}},
    Named{"lock", {SpriteShape::lock, rgb(0xE8B830), rgb(0x000000, 0)}},
    Named{"lock_cell", {SpriteShape::lock, rgb(0xB8BEC8), rgb(0x3A4150)}},
    Named{"splash", {SpriteShape::backdrop, rgb(0xF5A623), rgb(0x8B3A0E)}},
    Named{"level_background", {SpriteShape::backdrop, rgb(0x28384F, 0.9f), rgb(0x0E141E, 0.9f)}},
    Named{"menu_background", {SpriteShape::backdrop, rgb(0x3D7A4A), rgb(0x14301C)}},
    Named{"arrow", {SpriteShape::arrow, rgb(0xFFD23F), rgb(0x5A3A00)}},
    // The driving screen: white glyphs on blue discs, pedals in rubber with coloured ribs.
    Named{"pedal_gas", {SpriteShape::pedal, rgb(0x30343B), rgb(0x6CD46C)}},
    Named{"pedal_brake", {SpriteShape::pedal, rgb(0x30343B), rgb(0xE5554A)}},
    Named{"icon_wheel", {SpriteShape::icon_wheel, rgb(0x2A2F38, 0.9f), rgb(0xE8ECF2)}},
    Named{"icon_steer_left", {SpriteShape::icon_left, rgb(0x2F7FD8), rgb(0xFFFFFF)}},
    Named{"icon_steer_right", {SpriteShape::icon_right, rgb(0x2F7FD8), rgb(0xFFFFFF)}},
    // The indicator buttons: a green disc, and over it the arrow alone (it blinks by itself).
    Named{"icon_signal", {SpriteShape::icon_round, rgb(0x2E9E4F), rgb(0xFFFFFF)}},
    Named{"glyph_left", {SpriteShape::icon_left, rgb(0x000000, 0), rgb(0xFFFFFF)}},
    Named{"glyph_right", {SpriteShape::icon_right, rgb(0x000000, 0), rgb(0xFFFFFF)}},
    Named{"icon_lights", {SpriteShape::icon_lights, rgb(0x2F7FD8), rgb(0xFFFFFF)}},
    Named{"icon_camera", {SpriteShape::icon_camera, rgb(0x2F7FD8), rgb(0xFFFFFF)}},
    Named{"icon_pause", {SpriteShape::icon_pause, rgb(0x2F7FD8), rgb(0xFFFFFF)}},
    Named{"icon_horn", {SpriteShape::icon_horn, rgb(0x2F7FD8), rgb(0xFFFFFF)}},
    Named{"icon_nitro", {SpriteShape::icon_nitro, rgb(0xE0561B), rgb(0xFFE14D)}},
    Named{"icon_handbrake", {SpriteShape::icon_handbrake, rgb(0xB3262B), rgb(0xFFFFFF)}},
    Named{"icon_orbit", {SpriteShape::icon_orbit, rgb(0x2F7FD8), rgb(0xFFFFFF)}},
    Named{"icon_steer_mode", {SpriteShape::icon_steer_mode, rgb(0x2F7FD8), rgb(0xFFFFFF)}},
    Named{"icon_gear", {SpriteShape::icon_round, rgb(0x3A414D), rgb(0xFFFFFF)}},
    Named{"tick", {SpriteShape::icon_tick, rgb(0x2EAA4F), rgb(0xFFFFFF)}},
    Named{"icon_fail", {SpriteShape::icon_cross, rgb(0xC8302C), rgb(0xFFFFFF)}},
    Named{"icon_star", {SpriteShape::icon_star, rgb(0xF2A516), rgb(0xFFF1B0)}},
    Named{"dial", {SpriteShape::dial, rgb(0x1E232B, 0.92f), rgb(0x8A93A3)}},
    Named{"needle", {SpriteShape::needle, rgb(0xFF5A2E), rgb(0x2A2F38)}},
    Named{"frame", {SpriteShape::frame, rgb(0x1F2A3C, 0.97f), rgb(0x2F7FD8)}},
    Named{"frame_win", {SpriteShape::frame, rgb(0x1F2A3C, 0.97f), rgb(0x2E9E4F)}},
    Named{"frame_fail", {SpriteShape::frame, rgb(0x1F2A3C, 0.97f), rgb(0xC8302C)}},
    // The small map's rim (a box whose inside is clear) and its bus arrow.
    Named{"map_frame", {SpriteShape::map_frame, rgb(0x000000, 0), rgb(0xE8ECF2)}},
    Named{"map_bus", {SpriteShape::arrow, rgb(0xFFD23F), rgb(0x1A1A1A)}},
    Named{"coin", {SpriteShape::coin, rgb(0xF2B927), rgb(0xA8700F)}},
    // Side views of buses in the colours of the six buses of the levels (the ads' pictures).
    Named{"bus1", {SpriteShape::bus, rgb(0xF2C318), rgb(0x24303E)}},
    Named{"bus2", {SpriteShape::bus, rgb(0x2F6FD0), rgb(0x24303E)}},
    Named{"bus3", {SpriteShape::bus, rgb(0xEDEDED), rgb(0x24303E)}},
    Named{"bus4", {SpriteShape::bus, rgb(0xC8202A), rgb(0x24303E)}},
    Named{"bus5", {SpriteShape::bus, rgb(0x3FA34D), rgb(0x24303E)}},
    Named{"bus6", {SpriteShape::bus, rgb(0xF07D1A), rgb(0x24303E)}},
    Named{"avatar_driver", {SpriteShape::avatar, rgb(0x2F6FD8), rgb(0xF1C27D)}},
    Named{"avatar_conductor", {SpriteShape::avatar, rgb(0xC0392B), rgb(0xE0AC69)}},
    Named{"avatar_tourist", {SpriteShape::avatar, rgb(0x27AE60), rgb(0x8D5524)}},
    Named{"flag_red", {SpriteShape::flag, rgb(0xD52B1E), rgb(0xD52B1E)}},
    Named{"flag_green", {SpriteShape::flag, rgb(0x138808), rgb(0xFF9933)}},
    Named{"flag_blue", {SpriteShape::flag, rgb(0x0038A8), rgb(0xCE1126)}},
    // The garage's flag stickers, in the colours of the flag liveries of the same number.
    Named{"Player1", {SpriteShape::flag, rgb(0x3C3B6E), rgb(0xB22234)}},
    Named{"Player2", {SpriteShape::flag, rgb(0x009C3B), rgb(0xFFDF00)}},
    Named{"Player3", {SpriteShape::flag, rgb(0xDE2910), rgb(0xFFDE00)}},
    Named{"Player4", {SpriteShape::flag, rgb(0x1A1A1A), rgb(0xDD0000)}},
    Named{"Player5", {SpriteShape::flag, rgb(0xFF9933), rgb(0x138808)}},
    Named{"Player6", {SpriteShape::flag, rgb(0xBC002D), rgb(0xF4F4F4)}},
    Named{"Player7", {SpriteShape::flag, rgb(0x004990), rgb(0xFFFFFF)}},
    Named{"Player8", {SpriteShape::flag, rgb(0x01411C), rgb(0xFFFFFF)}},
    Named{"Player9", {SpriteShape::flag, rgb(0x0039A6), rgb(0xD52B1E)}},
};

// FNV-1a: a stable colour per unknown name.
Color colour_of_name(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // The product is meant to overflow: unsigned arithmetic wraps at 32 bits, which the hash
    // relies on. The cast to an unsigned byte gives characters above 127 the same value whether
    // the platform's char is signed or not.
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // The three low bytes of the hash become red, green and blue, each squeezed into 0.3 to 0.8:
    // byte 0 gives 0.3 and byte 255 gives 0.8. No name can therefore come out black or white, and
    // the halved border made from it in of() stays visibly darker than the box.
    return {0.3f + 0.5f * static_cast<float>(h & 0xFF) / 255.0f,
            0.3f + 0.5f * static_cast<float>((h >> 8) & 0xFF) / 255.0f,
            0.3f + 0.5f * static_cast<float>((h >> 16) & 0xFF) / 255.0f, 1};
}

}  // namespace

SpriteLook SpriteLook::of(std::string_view sprite) {
    // White leaves the image's own colour unchanged when the two are multiplied. Without this line
    // an empty name would fall through to the hash and show as a coloured box.
    if (sprite.empty()) return {SpriteShape::flat, {1, 1, 1, 1}, {1, 1, 1, 1}};
    for (const Named& n : kLooks) {
        if (n.name == sprite) return n.look;
    }
    const Color c = colour_of_name(sprite);
    // The border is the same hue at half the brightness, so a channel of 0.6 becomes 0.3; the
    // opacity stays 1.
    return {SpriteShape::box, c, {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1}};
}

}  // namespace app::desktop
