/*
 * Turns a --play value into runs of levels, checked against one fixed table of modes. parse_play
 * cuts the text at commas and hands each piece to parse_run, which finds the mode and has level_of
 * check the numbers against that mode's range. The first bad piece ends the parse, and its message
 * comes back through `error`. The default tour and the help text are built from the same table, so
 * a changed row shows up in them too.
 */
#include "app/autopilot/play_plan.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace app::autopilot {

namespace {

// The game's own mode table is out of the front end's reach; the content tests check that these
// rows name the same scenes, sections and level numbers, in the same order.
const std::vector<PlayMode>& modes() {
    // Built on the first call and kept until the program exits: runs hold pointers to these rows
    // and play_modes hands out a span of them, so the table must not be copied per call or changed
    // later.
    static const std::vector<PlayMode> table = {
        {.id = "passenger",
         .label = "Offroad Passenger",
         .hub_presses = {"/Canvas/MoodPanel/Passenger", "/Canvas/PassengerMood/Offroad"},
         .level_button = "/Canvas/PassengerMood1/Level{}/Button",
         .scene = "scene 1",
         .first_level = 1,
         .last_level = 10},
        {.id = "challenging",
         .label = "Challenging Mode",
         .hub_presses = {"/Canvas/MoodPanel/Passenger", "/Canvas/PassengerMood/Challenging"},
         .level_button = "/Canvas/PassangerMood2/Level{}/Button",
         .scene = "scene 1",
         .first_level = 11,
         .last_level = 20},
        {.id = "city",
         .label = "City Parking",
         .hub_presses = {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/City"},
         .level_button = "/Canvas/CityParkingMood/Level{}",
         .scene = "parkingmood",
         .first_level = 1,
         .last_level = 36},
        {.id = "night",
         .label = "Night Parking",
         .hub_presses = {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/Night"},
         .level_button = "/Canvas/NightParkingLevel/Level{}",
         .scene = "parkingmood 2",
         .first_level = 1,
         .last_level = 36},
        {.id = "offroad",
         .label = "Offroad Parking",
         .hub_presses = {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/Offroad"},
         .level_button = "/Canvas/OffroadCarParkingMood/Level{}",
         .scene = "offroadparking",
         .first_level = 1,
         .last_level = 10},
        {.id = "multiplayer",
         .label = "Multiplayer Parking",
         .hub_presses = {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/Multiplayer",
                         "/Canvas/MultiPlayerSelect/FindOpponents"},
         .level_button = "/Canvas/MultiPlayerParkingMood/Level{}",
         .scene = "parkingmood 1",
         .first_level = 1,
         .last_level = 10},
        {.id = "challenge",
         .label = "Parking Challenge",
         .hub_presses = {"/Canvas/MoodPanel/Parking", "/Canvas/ParkingMoodSelection/Challenge"},
         .level_button = "/Canvas/SkyTrackLevels/Level{}",
         .scene = "parkingmood 3",
         .first_level = 1,
         .last_level = 15},
    };
    return table;
}

bool same_name(std::string_view a, std::string_view b) {
    // With both ends given, std::equal also compares the lengths, so "cit" does not match "city".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold; hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const PlayMode* find_mode(std::string_view name) {
    for (const PlayMode& m : modes()) {
        // Blanks are not trimmed: in "city,night" both names match, but in "city, night" the
        // second is " night" and fails.
        if (same_name(m.id, name) || same_name(m.label, name)) return &m;
    }
    return nullptr;
}

}  // namespace

std::span<const PlayMode> play_modes() {
    return modes();
}

int PlayPlan::level_count() const {
    int n = 0;
    // Both ends are played, so 11 to 20 counts 10 levels. A level that two runs share counts
    // twice.
    for (const PlayRun& r : runs) n += r.last - r.first + 1;
    return n;
}

PlayPlan tour_plan() {
    PlayPlan plan;
    // The second level is not checked against last_level, so this relies on each row offering at
    // least two. For "challenging" it gives 11 to 12.
    for (const PlayMode& m : modes()) plan.runs.push_back({&m, m.first_level, m.first_level + 1});
    return plan;
}

namespace {

// A level number of `mode`, the whole of `text`.
std::optional<int> level_of(const PlayMode& mode, std::string_view text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops quietly at the first character that is no digit, so "3x" reads as 3;
    // comparing `end` refuses it. Empty text and numbers too big for an int come back as an error
    // in `ec`.
    if (ec != std::errc{} || end != text.data() + text.size() || n < mode.first_level || n > mode.last_level)
        return std::nullopt;
    return n;
}

// One item of the list: "MODE", "MODE:LEVEL", "MODE:FIRST-LAST" or "MODE:all".
std::optional<PlayRun> parse_run(std::string_view text, std::string& error) {
    const auto colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const PlayMode* mode = find_mode(name);
    if (!mode) {
        error = fmt::format("no mode named \"{}\"; the modes are:\n{}", name, play_help());
        return std::nullopt;
    }
    // A mode without levels means its first level alone: "challenging" plays just 11.
    PlayRun run{mode, mode->first_level, mode->first_level};
    if (colon == std::string_view::npos) return run;
    const std::string_view levels = text.substr(colon + 1);
    const auto dash = levels.find('-');
    if (same_name(levels, "all")) {
        run.last = mode->last_level;
        return run;
    }
    const auto first = level_of(*mode, levels.substr(0, dash));
    // "night:5" gives 5 to 5 and "night:3-7" gives 3 to 7. In "3-7-9" the second half is "7-9",
    // which level_of refuses.
    const auto last = dash == std::string_view::npos ? first : level_of(*mode, levels.substr(dash + 1));
    if (first && last && *first <= *last) {
        run.first = *first;
        run.last = *last;
        return run;
    }
    error = fmt::format("{} has levels {} to {}; \"{}\" is none of them (nor a range FIRST-LAST of them)",
                        mode->label, mode->first_level, mode->last_level, levels);
    return std::nullopt;
}

}  // namespace

std::optional<PlayPlan> parse_play(std::string_view text, std::string& error) {
    PlayPlan plan;
    plan.must_win_all = true;
    if (same_name(text, "all")) {
        for (const PlayMode& m : modes()) plan.runs.push_back({&m, m.first_level, m.last_level});
        return plan;
    }
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        // After the last comma `comma` is npos; the count is then larger than what is left, and
        // substr cuts it to the end of the text. A trailing comma leaves an empty piece, which
        // names no mode and fails the whole value.
        auto run = parse_run(text.substr(start, comma - start), error);
        if (!run) return std::nullopt;
        plan.runs.push_back(*run);
        if (comma == std::string_view::npos) return plan;
        start = comma + 1;
    }
}

std::string play_help() {
    std::string out;
    for (const PlayMode& m : modes()) {
        out += fmt::format("  {:<12} {} (levels {}..{})\n", m.id, m.label, m.first_level, m.last_level);
    }
    return out;
}

}  // namespace app::autopilot
