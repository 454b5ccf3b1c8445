#pragma once
// The mode table: one row per mode of the game, holding everything the scripts know about it.
// The per-mode families (hub members, level setups, finish scripts, level screens, progress
// writers) and the level analytics read their mode's facts from here; a new mode, or a changed
// level count, is one row here plus the mode's content (its level table and scenes).
//
// Rows are in build order: in the build list the gameplay scenes follow the mode hub in this
// order, which is also the order in which the modes unlock one another from a fresh store.
// Build indices are not written here: a scene's index is found in the build list by its name.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "progress/hub_members.hpp"
#include "progress/mode_id.hpp"
#include "progress/progress_keys.hpp"
#include "progress/scene_manager.hpp"

namespace progress {

// The scene of the mode hub (build index 2): its mode panels launch every mode's levels.
inline constexpr std::string_view kHubScene = "selection_scene";

// A stretch of a mode's levels under its own name, as the hub's level panels and the analytics
// name it and as the autopilot's --play takes it.
struct ModeSection {
    std::string_view id;     // the name --play takes: "city"
    std::string_view label;  // the name shown and reported: "City Parking"
    int first_level = 1;
    int last_level = 1;
};

struct ModeRow {
    Mode mode;
    std::int32_t* current_level;  // the hub member's current-level static: level buttons write it
    int level_count;
    std::string_view gameplay_scene;  // launched by the mode's level buttons
    // The string key per level and its open text; none for the passenger levels, whose progress
    // is the counter alone.
    std::optional<LevelKeyFamily> level_keys;
    const ProgressCounter* counter = nullptr;  // the mode's progress counter, if it has one
    // After the last level the next-level step starts this mode at level 1 (none: back to the hub).
    std::optional<Mode> next_mode;
    // The mode's sections, in level order: one for most modes, covering all of its levels.
    std::span<const ModeSection> sections;
    // Whether level events carry the mode's section name and level (the analytics of the other
    // scenes send level 0 with no name).
    bool reported_to_analytics = true;
};

namespace mode_sections {
inline constexpr ModeSection kPassenger[] = {
    {.id = "passenger", .label = "Offroad Passenger", .first_level = 1, .last_level = 10},
    {.id = "challenging", .label = "Challenging Mode", .first_level = 11, .last_level = 20},
};
inline constexpr ModeSection kCityParking[] = {
    {.id = "city", .label = "City Parking", .first_level = 1, .last_level = 36}};
inline constexpr ModeSection kNightParking[] = {
    {.id = "night", .label = "Night Parking", .first_level = 1, .last_level = 36}};
inline constexpr ModeSection kOffroadParking[] = {
    {.id = "offroad", .label = "Offroad Parking", .first_level = 1, .last_level = 10}};
inline constexpr ModeSection kMultiplayerParking[] = {
    {.id = "multiplayer", .label = "Multiplayer Parking", .first_level = 1, .last_level = 10}};
inline constexpr ModeSection kParkingChallenge[] = {
    {.id = "challenge", .label = "Parking Challenge", .first_level = 1, .last_level = 15}};
}  // namespace mode_sections

inline constexpr std::array kModes = {
    ModeRow{
        .mode = Mode::passenger,
        .current_level = &sceneManager::level,
        .level_count = 20,
        .gameplay_scene = "scene 1",
        .level_keys = std::nullopt,
        .counter = &kPassengerCounter,
        .next_mode = Mode::city_parking,
        .sections = mode_sections::kPassenger,
    },
    ModeRow{
        .mode = Mode::city_parking,
        .current_level = &sceneManager1::levels,
        .level_count = 36,
        .gameplay_scene = "parkingmood",
        .level_keys = LevelKeyFamily{.prefix = "level", .open_value = "unlocked", .last_unlocking_level = 35},
        .counter = &kCityParkingCounter,
        .next_mode = Mode::night_parking,
        .sections = mode_sections::kCityParking,
    },
    ModeRow{
        .mode = Mode::night_parking,
        .current_level = &sceneManager4::leveled,
        .level_count = 36,
        .gameplay_scene = "parkingmood 2",
        .level_keys =
            LevelKeyFamily{.prefix = "levels", .open_value = "unlockeded", .last_unlocking_level = 35},
        .next_mode = Mode::offroad_parking,
        .sections = mode_sections::kNightParking,
    },
    ModeRow{
        .mode = Mode::offroad_parking,
        .current_level = &sceneManager2::levelss,
        .level_count = 10,
        .gameplay_scene = "offroadparking",
        // Ten-level modes write an eleventh key on their last level, which only the mode locks read.
        .level_keys =
            LevelKeyFamily{.prefix = "levelss", .open_value = "unlockedd", .last_unlocking_level = 10},
        .counter = &kOffroadParkingCounter,
        .next_mode = Mode::multiplayer_parking,
        .sections = mode_sections::kOffroadParking,
    },
    ModeRow{
        .mode = Mode::multiplayer_parking,
        .current_level = &sceneManager3::leveled,
        .level_count = 10,
        .gameplay_scene = "parkingmood 1",
        .level_keys =
            LevelKeyFamily{.prefix = "levell", .open_value = "unlocked", .last_unlocking_level = 10},
        .next_mode = std::nullopt,
        .sections = mode_sections::kMultiplayerParking,
    },
    ModeRow{
        .mode = Mode::parking_challenge,
        .current_level = &sceneManager5::levels,
        .level_count = 15,
        .gameplay_scene = "parkingmood 3",
        .level_keys =
            LevelKeyFamily{.prefix = "leveleded", .open_value = "unlockeding", .last_unlocking_level = 14},
        .next_mode = Mode::passenger,
        .sections = mode_sections::kParkingChallenge,
        .reported_to_analytics = false,
    },
};

// Each row sits at its mode's place, and its sections cover its levels 1..level_count in order.
constexpr bool mode_table_is_consistent() {
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        const ModeRow& row = kModes[i];
        if (static_cast<std::size_t>(row.mode) != i) return false;
        int next_level = 1;
        for (const ModeSection& section : row.sections) {
            if (section.first_level != next_level || section.last_level < section.first_level) return false;
            next_level = section.last_level + 1;
        }
        if (next_level != row.level_count + 1) return false;
        if (row.level_keys && row.level_keys->last_unlocking_level > row.level_count) return false;
    }
    return true;
}
static_assert(mode_table_is_consistent());

constexpr const ModeRow& mode_row(Mode mode) {
    return kModes[static_cast<std::size_t>(mode)];
}

// The string keys of a parking mode (every mode but the passenger one has them).
constexpr const LevelKeyFamily& level_keys(Mode mode) {
    return *mode_row(mode).level_keys;
}

// The mode whose gameplay scene this is, or null.
const ModeRow* mode_of_scene(std::string_view scene);

// The section holding `level`: the last that starts at or below it, else the first.
const ModeSection& section_of(const ModeRow& row, int level);

}  // namespace progress
