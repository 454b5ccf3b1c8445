#pragma once
// The build list: the ordered scenes of the game. A scene's position in the list is its build
// index. Read from content/build.json:
//     { "format": 1, "scenes": [ { "name": "startup", "file": "scenes/startup.json" }, ... ] }
// File paths are relative to the build list's folder. Names are indexed: reading a list and
// finding a scene by name take time in proportion to the list, however long it is.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/name_index.hpp"

namespace platform {

struct SceneEntry {
    std::string name;
    std::filesystem::path file;
    int build_index = -1;
};

class SceneList {
public:
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxFileBytes = 16 << 20;  // a larger build list is refused

    // Reads the build list; on failure logs what is wrong and returns nothing.
    static std::optional<SceneList> load(const std::filesystem::path& file);
    static std::optional<SceneList> parse(std::string_view text, const std::filesystem::path& base_dir,
                                          std::string_view origin);

    // Appends a scene; a name already listed keeps its first entry for by_name.
    void add(std::string name, std::filesystem::path file);
    const SceneEntry* by_name(std::string_view name) const;
    const SceneEntry* by_index(int build_index) const;
    std::size_t size() const { return entries_.size(); }
    const std::vector<SceneEntry>& entries() const { return entries_; }

private:
    std::vector<SceneEntry> entries_;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> by_name_;  // entry positions
};

}  // namespace platform
