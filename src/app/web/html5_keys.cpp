/*
 * Translates a browser key code into the game's key by searching a fixed table from front to back.
 */
#include "app/web/html5_keys.hpp"

#include <array>
#include <utility>

namespace app::web {

std::optional<desktop::Key> key_of_code(std::string_view code) {
    using desktop::Key;
    // The size is written out and must grow with the list: too many entries fail to compile, too
    // few leave pairs with an empty name.
    static constexpr std::array<std::pair<std::string_view, Key>, 25> kKeys{{
        {"ArrowUp", Key::up},     {"ArrowDown", Key::down},
        {"ArrowLeft", Key::left}, {"ArrowRight", Key::right},
        {"KeyW", Key::w},         {"KeyA", Key::a},
        {"KeyS", Key::s},         {"KeyD", Key::d},
        {"Space", Key::space},    {"KeyH", Key::h},
        {"KeyL", Key::l},         {"KeyI", Key::i},
        {"KeyO", Key::o},         {"KeyC", Key::c},
        {"KeyV", Key::v},         {"KeyP", Key::p},
        {"KeyT", Key::t},         {"Escape", Key::escape},
        {"Enter", Key::enter},    {"Backspace", Key::backspace},
        {"F11", Key::f11},        {"F12", Key::f12},
        {"Digit1", Key::num1},    {"Digit2", Key::num2},
        {"KeyN", Key::n},
    }};
    // The match is exact and case-sensitive: "KeyW" gives Key::w, "w" gives nothing.
    for (const auto& [name, key] : kKeys)
        if (name == code) return key;
    // With no result, on_key returns EM_FALSE and the browser keeps the key.
    return std::nullopt;
}

}  // namespace app::web
