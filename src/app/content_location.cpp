/*
 * Finds the content folder by looking for a build list, starting from the program's own path.
 */
#include "app/content_location.hpp"

#include <system_error>

namespace app {

namespace {

bool has_build_list(const std::filesystem::path& folder) {
    std::error_code ec;
    // With an error code, a folder that is missing or unreadable counts as having no list instead
    // of throwing.
    return std::filesystem::is_regular_file(folder / "build.json", ec);
}

}  // namespace

std::filesystem::path find_content_dir(const std::filesystem::path& program,
                                       std::span<const std::filesystem::path> build_tree) {
    // The ".." is folded in the text alone: /usr/bin/busgame gives /usr/share/busgame.
    auto installed = (program.parent_path() / ".." / "share" / "busgame").lexically_normal();
    if (has_build_list(installed)) return installed;
    for (const auto& folder : build_tree)
        if (has_build_list(folder)) return folder;
    return installed;
}

std::filesystem::path running_program(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    return std::filesystem::absolute(argv0 ? argv0 : "busgame", ec);
}

}  // namespace app
