#include "platform/reflect/json_value.hpp"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using json_value::elements_of;
using json_value::members_of;
using simdjson::dom::element_type;

// The same value as an nlohmann-json value: its printer is the one messages have always used.
nlohmann::json to_nlohmann(const JsonValue& j) {
    switch (j.type()) {
        case element_type::ARRAY: {
            nlohmann::json out = nlohmann::json::array();
            for (JsonValue e : elements_of(j)) out.push_back(to_nlohmann(e));
            return out;
        }
        case element_type::OBJECT: {
            nlohmann::json out = nlohmann::json::object();
            for (auto member : members_of(j)) out[std::string(member.key)] = to_nlohmann(member.value);
            return out;
        }
        case element_type::INT64:
            return j.get_int64().value_unsafe();
        case element_type::UINT64:
            return j.get_uint64().value_unsafe();
        case element_type::DOUBLE:
            return j.get_double().value_unsafe();
        case element_type::STRING:
            return std::string(j.get_string().value_unsafe());
        case element_type::BOOL:
            return j.get_bool().value_unsafe();
        case element_type::NULL_VALUE:
            break;
    }
    return nullptr;
}

}  // namespace

static_assert(JsonDocument::kMaxDepth == simdjson::DEFAULT_MAX_DEPTH, "the parser's own depth limit");

JsonDocument::JsonDocument() = default;

std::optional<JsonValue> JsonDocument::parse(std::string_view text, std::string* reason) {
    return parse_padded(simdjson::padded_string(text), reason);
}

std::optional<JsonValue> JsonDocument::parse_padded(simdjson::padded_string storage, std::string* reason) {
    text_ = std::move(storage);
    auto root = parser_.parse(text_.data(), text_.size(), false);
    const std::string_view text(text_.data(), text_.size());
    if (root.error() == simdjson::NUMBER_ERROR && text.find('\0') == std::string_view::npos) {
        // An integer beyond 64 bits is valid JSON that the tape cannot hold: read it as a
        // floating-point number by writing the text again with such numbers in that form. Not
        // for a text with a NUL byte, which is never valid JSON: the second reader would take it
        // for the end of the text and accept what came before.
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        if (!doc.is_discarded()) {
            text_ = simdjson::padded_string(doc.dump());
            root = parser_.parse(text_.data(), text_.size(), false);
        }
    }
    if (root.error()) {
        if (reason) {
            *reason = root.error() == simdjson::DEPTH_ERROR
                          ? "nested deeper than " + std::to_string(kMaxDepth) + " levels"
                          : std::string(simdjson::error_message(root.error()));
        }
        return std::nullopt;
    }
    return root.value_unsafe();
}

namespace json_value {

std::optional<JsonValue> find_member(const JsonValue& j, std::string_view key) {
    std::optional<JsonValue> found;
    if (!j.is_object()) return found;
    for (auto member : members_of(j)) {
        if (member.key == key) found = member.value;
    }
    return found;
}

std::size_t array_size(const JsonValue& j) {
    const auto array = elements_of(j);
    std::size_t n = array.size();
    // The tape keeps counts up to 0xFFFFFF; longer arrays are counted.
    if (n >= 0xFFFFFF) n = static_cast<std::size_t>(std::distance(array.begin(), array.end()));
    return n;
}

std::string dump(const JsonValue& j) {
    return to_nlohmann(j).dump();
}

}  // namespace json_value

}  // namespace platform
