#pragma once
// The build list: the ordered scenes of the game. A scene's position in the list is its build
// index. Read from content/build.json:
//     { "format": 1, "scenes": [ { "name": "startup", "file": "scenes/startup.json" }, ... ] }
// File paths are relative to the build list's folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SceneEntry {
    std::string name;
    std::filesystem::path file;
    int build_index = -1;
};

class SceneList {
public:
    static constexpr int kFormat = 1;

    // Reads the build list; on failure logs what is wrong and returns nothing.
    static std::optional<SceneList> load(const std::filesystem::path& file);
    static std::optional<SceneList> parse(std::string_view text, const std::filesystem::path& base_dir,
                                          std::string_view origin);

    void add(std::string name, std::filesystem::path file);
    const SceneEntry* by_name(std::string_view name) const;
    const SceneEntry* by_index(int build_index) const;
    std::size_t size() const { return entries_.size(); }
    const std::vector<SceneEntry>& entries() const { return entries_; }

private:
    std::vector<SceneEntry> entries_;
};

}  // namespace platform
