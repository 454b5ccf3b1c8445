#pragma once
// Parsing a JSON text that came from outside (content files, settings, remote answers). The JSON
// library stops at a NUL byte as if the text ended there, so a valid text followed by a NUL and
// garbage would pass. No valid JSON text holds a NUL byte (not even inside a string, where it
// must be escaped), so such a text is refused whole, like any other invalid text.
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The parsed value, or a discarded value (is_discarded()) when the text is not valid JSON.
inline nlohmann::json parse_json_text(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace platform
