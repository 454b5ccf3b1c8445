/*
 * Holds the process-wide log state and passes each written line to the console, the file and the
 * sinks. Console and file share one level while each sink has its own, so write() filters
 * separately for them.
 */
#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"

#include <cstdio>
#include <vector>

namespace platform::log {
namespace {

struct SinkEntry {
    int handle;
    Level min_level;
    Sink sink;
};

struct State {
    Level level = Level::info;
    std::FILE* console = stderr;
    std::FILE* file = nullptr;
    std::vector<SinkEntry> sinks;
    int next_handle = 1;

    ~State() {
        if (file) std::fclose(file);
    }
};

// Built on first use, so logging from another file's static initialiser already finds it
// constructed.
State& state() {
    static State s;
    return s;
}

}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
        case Level::debug:
            return "debug";
        case Level::info:
            return "info";
        case Level::warning:
            return "warning";
        case Level::error:
            return "error";
        case Level::off:
            return "off";
    }
    return "?";
}

// The comparison is exact, so "Warning" with a capital falls through to info.
Level level_named(std::string_view name) {
    for (const Level l : {Level::debug, Level::info, Level::warning, Level::error, Level::off})
        if (level_name(l) == name) return l;
    return Level::info;
}

void set_level(Level l) {
    state().level = l;
}
Level level() {
    // Sinks may ask for lower levels than the console; format whenever anyone listens.
    Level lowest = state().level;
    // With the console at info and one sink at debug this gives debug, so debug() formats its
    // message and write() still keeps it off the console.
    for (const auto& s : state().sinks) lowest = std::min(lowest, s.min_level);
    return lowest;
}

void set_console(std::FILE* stream) {
    state().console = stream;
}

bool set_file(const std::filesystem::path& path) {
    auto& s = state();
    // The old file is closed first, so a failed open leaves the log with no file.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = open_regular_file_for_writing(path, true);
    return s.file != nullptr;
}

int add_sink(Sink sink, Level min_level) {
    auto& s = state();
    s.sinks.push_back({s.next_handle, min_level, std::move(sink)});
    // Handles count up and are not reused, so an old handle cannot remove a newer sink.
    return s.next_handle++;
}

void remove_sink(int handle) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [handle](const SinkEntry& e) { return e.handle == handle; });
}

void write(Level l, std::string_view message) {
    auto& s = state();
    if (l >= s.level) {
        if (s.console) fmt::print(s.console, "[{}] {}\n", level_name(l), message);
        if (s.file) {
            fmt::print(s.file, "[{}] {}\n", level_name(l), message);
            // Flushed per line so that the file is current even if the process dies.
            std::fflush(s.file);
        }
    }
    for (const auto& sink : s.sinks) {
        if (l >= sink.min_level) sink.sink(l, message);
    }
}

}  // namespace platform::log
