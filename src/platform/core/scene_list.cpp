/*
 * Builds the scene list from JSON and answers lookups by name or build index. load reads the file
 * and hands its text to parse, which checks each entry before adding it; one bad entry rejects the
 * whole list, so callers never get a partial one. The entries hold the scenes in order, and the
 * name map holds only positions in them.
 */
#include "platform/core/scene_list.hpp"

#include "platform/core/json_text.hpp"
#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"

namespace platform {

std::optional<SceneList> SceneList::load(const std::filesystem::path& file) {
    const RegularFile read = read_regular_file(file, kMaxFileBytes);
    if (!read.ok()) {
        log::error("build list {}: {}", file.string(), read.error);
        return std::nullopt;
    }
    return parse(read.text, file.parent_path(), file.string());
}

std::optional<SceneList> SceneList::parse(std::string_view text, const std::filesystem::path& base_dir,
                                          std::string_view origin) {
    auto doc = parse_json_text(text);
    if (doc.is_discarded() || !doc.is_object()) {
        log::error("build list {}: not a JSON object", origin);
        return std::nullopt;
    }
    // Compared as a number: a format of 1e30 must be refused, not converted to an int.
    if (const auto format = doc.find("format");
        format == doc.end() || !format->is_number() || format->get<double>() != kFormat) {
        log::error("build list {}: format {} is not the supported format {}", origin,
                   doc.value("format", nlohmann::json(0)).dump(), kFormat);
        return std::nullopt;
    }
    const auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array()) {
        log::error("build list {}: \"scenes\" must be an array", origin);
        return std::nullopt;
    }
    SceneList list;
    for (const auto& s : *scenes) {
        // The types are checked first because get<std::string> throws on a value that is not a
        // string.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            // The size so far is the zero-based position of the bad scene.
            log::error("build list {}: scene {} needs a \"name\" and a \"file\"", origin, list.size());
            return std::nullopt;
        }
        auto name = s["name"].get<std::string>();
        // add would accept a repeated name, so duplicates are refused here.
        if (list.by_name(name)) {
            log::error("build list {}: scene \"{}\" is listed twice", origin, name);
            return std::nullopt;
        }
        // An absolute file path replaces base_dir instead of being joined to it.
        list.add(std::move(name), base_dir / s["file"].get<std::string>());
    }
    return list;
}

void SceneList::add(std::string name, std::filesystem::path file) {
    // Must precede the push_back: the size is still the new entry's position, and the name is
    // copied here before it is moved away. Positions, unlike pointers, stay right when the vector
    // grows.
    by_name_.try_emplace(name, entries_.size());
    entries_.push_back({std::move(name), std::move(file), static_cast<int>(entries_.size())});
}

// The pointer returned is good only until the next add, which may move the entries.
const SceneEntry* SceneList::by_name(std::string_view name) const {
    const auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : &entries_[it->second];
}

const SceneEntry* SceneList::by_index(int build_index) const {
    // Negative values are turned away before the cast, which would make them huge positions.
    if (build_index < 0 || build_index >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(build_index)];
}

}  // namespace platform
