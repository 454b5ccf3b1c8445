#pragma once
// Overwrites a described record from a JSON text (the remote form of a record), touching only
// the fields whose keys are present (a present array replaces the whole array; nested records
// are overwritten field by field; unknown keys are ignored). Runtime fields present in the text
// are overwritten like any other (the game's own code sets them again as it runs). The whole
// text is checked first: if it is not valid JSON for the record (not JSON, a NUL byte anywhere,
// a wrong type, an integer or enumeration value out of range for its field, an array longer
// than kMaxRecordArray), nothing is written and the reason, naming the field, is returned.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json_text.hpp"
#include "platform/reflect/json_reader.hpp"

namespace platform {

inline constexpr std::size_t kMaxRecordArray = 1024;

// Returns nothing on success, else what is wrong with the text.
template <class T>
std::optional<std::string> overwrite_from_json(T& record, std::string_view text,
                                               std::string_view origin = "json") {
    JsonDocument document;
    const std::optional<JsonValue> parsed = document.parse(text);
    if (!parsed) return std::string(origin) + ": not valid JSON";
    const JsonValue doc = *parsed;
    if (!doc.is_object()) return std::string(origin) + ": expected a JSON object";
    JsonReadContext ctx(JsonReadContext::Mode::lenient, std::string(origin));
    ctx.max_array_size = kMaxRecordArray;
    ctx.dry_run = true;
    read_fields(doc, record, ctx);
    if (ctx.failed()) return ctx.errors().front();
    ctx.dry_run = false;
    read_fields(doc, record, ctx);
    return std::nullopt;
}

}  // namespace platform
