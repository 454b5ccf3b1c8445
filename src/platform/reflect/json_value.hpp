#pragma once
// JsonValue: one value of a parsed JSON text, as the field readers see it. Texts are parsed by
// simdjson into its flat tape (no tree of nodes, no allocation per value); a JsonDocument owns
// the parser and the padded text, and every JsonValue taken from it lives as long as it does.
//
// Parsing keeps the rules the game's JSON has always had: a number too large for a 64-bit
// integer is read as a floating-point number, and where an object repeats a key the last one
// counts (find_member).
#include <simdjson.h>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using JsonValue = simdjson::dom::element;

class JsonDocument {
public:
    // Deepest nesting of arrays and objects a text may have.
    static constexpr std::size_t kMaxDepth = 1024;

    JsonDocument();
    // Parses text (copied into padded storage); returns the root, or the reason it is not JSON.
    std::optional<JsonValue> parse(std::string_view text, std::string* reason = nullptr);
    // Parses storage in place (read there with simdjson's padding).
    std::optional<JsonValue> parse_padded(simdjson::padded_string storage, std::string* reason = nullptr);

private:
    simdjson::dom::parser parser_;
    simdjson::padded_string text_;
};

namespace json_value {

inline bool is_integer(const JsonValue& j) {
    return j.type() == simdjson::dom::element_type::INT64 || j.type() == simdjson::dom::element_type::UINT64;
}
// The elements of an array and the members of an object (j must be one).
inline simdjson::dom::array elements_of(const JsonValue& j) {
    return j.get_array().value_unsafe();
}
inline simdjson::dom::object members_of(const JsonValue& j) {
    return j.get_object().value_unsafe();
}
// The last member named key, or nothing (also when j is not an object).
std::optional<JsonValue> find_member(const JsonValue& j, std::string_view key);
// The number of elements of an array.
std::size_t array_size(const JsonValue& j);
// The value written as compact JSON text, numbers in their shortest exact form, as in messages.
std::string dump(const JsonValue& j);

}  // namespace json_value

}  // namespace platform
