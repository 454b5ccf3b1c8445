#pragma once
// PlayPlan: which levels a headless run plays, and how a player reaches each mode from the hub.
// The mode table is the menu knowledge a player has: the buttons from the hub's first panel to
// a mode's level panel, the level button of level n, the gameplay scene that opens, and the
// levels the mode offers. Modes are listed in the order they unlock one another from a fresh
// store, so playing them in order can win them all.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app::autopilot {

struct PlayMode {
    std::string_view id;                        // the name --play takes: "city"
    std::string_view label;                     // as the hub shows it: "City Parking"
    std::vector<std::string_view> hub_presses;  // from the hub's mode panel to the level panel
    std::string_view level_button;              // path of level n's button, with {} for n
    std::string_view scene;                     // the gameplay scene the level buttons open
    int first_level = 1;                        // numbers as the level buttons show them
    int last_level = 1;
};

// Every mode, in unlock order.
std::span<const PlayMode> play_modes();

// One stretch of consecutive levels of a mode, played one after the other with the complete
// panel's Next button.
struct PlayRun {
    const PlayMode* mode = nullptr;
    int first = 1;
    int last = 1;
};

struct PlayPlan {
    std::vector<PlayRun> runs;
    bool must_win_all = false;  // every level played was asked for: a locked one is a failure
    int level_count() const;
};

// The tour of a run without --play: the first two levels of every mode, a locked mode skipped.
PlayPlan tour_plan();

// Parses a --play value: "all", or a comma-separated list of "MODE", "MODE:LEVEL",
// "MODE:FIRST-LAST" or "MODE:all", where MODE is a mode's id or label (any case); the list is
// played in its order. Null with `error` set for a value that names no mode or level.
std::optional<PlayPlan> parse_play(std::string_view text, std::string& error);

// Help text listing the modes and their level numbers.
std::string play_help();

}  // namespace app::autopilot
