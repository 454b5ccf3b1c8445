#pragma once
// Where the program finds its content when no --content is given.
#include <filesystem>
#include <span>

namespace app {

// The first folder holding a build list ("build.json") of: the installed layout beside the
// program (`<prefix>/bin/busgame` reads `<prefix>/share/busgame`), then `build_tree` (the
// source tree's content folder when run from where it was built). When neither has one, the
// installed location is returned, so that the error names where the content was expected.
std::filesystem::path find_content_dir(const std::filesystem::path& program,
                                       std::span<const std::filesystem::path> build_tree);

// The running program's own file ("/proc/self/exe"), or `argv0` where that cannot be read.
std::filesystem::path running_program(const char* argv0);

}  // namespace app
