#pragma once
// Command-line options of the busgame program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;                // run without a window; the autopilot plays
    std::optional<std::uint64_t> frames;  // stop after this many frames
    std::filesystem::path data_dir;       // save store and logs
    std::filesystem::path content_dir;    // scenes and the build list
    std::string log_level = "info";
};

// Parses argv. Returns the exit code to leave with when the program should not run
// (after --help, or on a bad option, with the message already printed).
std::optional<int> parse_options(int argc, char** argv, Options& out);

std::filesystem::path default_data_dir();

}  // namespace app
