#pragma once
// Logging for the whole program: one process-wide log with levels, written to the console,
// optionally to a file in the data directory, and to any extra sinks (tests capture lines this way).
// Messages are formatted only when their level is enabled.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

namespace platform::log {

enum class Level { debug = 0, info = 1, warning = 2, error = 3, off = 4 };

std::string_view level_name(Level level);
// The level a name from level_name stands for; info for any other name.
Level level_named(std::string_view name);

// Lowest level written to the console and the file (default info).
void set_level(Level level);
Level level();
inline bool enabled(Level l) {
    return l >= level();
}

// Console stream for log lines (default stderr); nullptr silences the console.
void set_console(std::FILE* stream);
// Appends every line to this file from now on; an empty path closes it. Returns false if it cannot be opened.
bool set_file(const std::filesystem::path& path);

// Extra receivers of every line at or above their own level. Returns a handle for remove_sink.
using Sink = std::function<void(Level, std::string_view)>;
int add_sink(Sink sink, Level min_level = Level::debug);
void remove_sink(int handle);

void write(Level level, std::string_view message);

template <class... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) {
    if (enabled(Level::debug)) write(Level::debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void warning(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace platform::log
