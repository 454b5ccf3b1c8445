/*
 * Keeps a copy of the log lines that reach a sink registered for as long as the object lives. The
 * sink appends to one vector in order of arrival, and the counting and joining methods read that
 * vector without clearing it, so their results cover everything since construction.
 */
#pragma once
// Records every log line at or above a level while in scope.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace platform::test {

class LogCapture {
public:
    struct Line {
        log::Level level;
        std::string text;
    };

    explicit LogCapture(log::Level min_level = log::Level::warning)
        : handle_(log::add_sink(
              [this](log::Level level, std::string_view text) {
                  lines_.push_back({level, std::string(text)});
              },
              min_level)) {}
    // The sink's callback holds this object's address and the destructor removes one handle, so a
    // copy would share both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { log::remove_sink(handle_); }

    const std::vector<Line>& lines() const { return lines_; }
    std::size_t count(log::Level level) const {
        return static_cast<std::size_t>(
            std::count_if(lines_.begin(), lines_.end(), [level](const Line& l) { return l.level == level; }));
    }
    std::size_t count_containing(std::string_view text) const {
        return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [text](const Line& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }
    std::string joined() const {
        std::string out;
        for (const auto& l : lines_) out += l.text + "\n";
        return out;
    }

private:
    // Declared before handle_ so that the vector exists by the time the sink is registered.
    std::vector<Line> lines_;
    int handle_;
};

}  // namespace platform::test
