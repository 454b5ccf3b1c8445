/*
 * Turns a JSON object of texts into a lookup table, all or nothing: one member of another type
 * refuses the whole document.
 */
#include "platform/services/config_document.hpp"

#include <fmt/format.h>

#include "platform/core/json_text.hpp"

namespace platform::services {

ConfigDocument parse_config_document(std::string_view body) {
    ConfigDocument document;
    const auto doc = parse_json_text(body);
    if (doc.is_discarded() || !doc.is_object()) {
        document.error = "the document is not a JSON object";
        return document;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it->is_string()) {
            document.error = fmt::format("the value of \"{}\" is not a text", it.key());
            // Drops the members read before the bad one: {"a":"x","b":3} gives no values and an
            // error naming b.
            document.values.clear();
            return document;
        }
        document.values.emplace(it.key(), it->get<std::string>());
    }
    return document;
}

}  // namespace platform::services
