// The log's levels by name, as the command line and the page's query give them.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/log.hpp"

namespace {

using platform::log::Level;

// Checks that log levels and their names convert both ways: names must match exactly, including
// case and spelling, so "Debug" and "warn" fall back to info like other unknown names.
TEST(LogLevelTest, EveryNameGivesItsLevelAndAnyOtherNameInfo) {
    const struct {
        std::string_view name;
        Level level;
    } cases[] = {{"debug", Level::debug}, {"info", Level::info}, {"warning", Level::warning},
                 {"error", Level::error}, {"off", Level::off},   {"", Level::info},
                 {"Debug", Level::info},  {"warn", Level::info}, {"errors", Level::info}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::log::level_named(c.name), c.level) << '"' << c.name << '"';
    // Reads each level's own name back, so the two functions cannot drift apart.
    for (const Level l : {Level::debug, Level::info, Level::warning, Level::error, Level::off})
        EXPECT_EQ(platform::log::level_named(platform::log::level_name(l)), l);
}

}  // namespace
