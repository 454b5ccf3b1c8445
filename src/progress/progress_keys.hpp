#pragma once
// The saved-progress vocabulary: every key the game keeps in the store, its values, and small
// typed helpers for the scripts that read and write them. Nothing else names these keys but the
// mode table (modes.hpp), which gives each mode its level keys.
//
// Progress is stored in two styles side by side: one string key per level holding the mode's
// own "open" text (any other text, or none, means closed), and one integer counter per mode
// holding the highest open level. Progress only ever opens and rises; nothing closes a level.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/render_quality.hpp"
#include "platform/store/key_value_store.hpp"

namespace progress {

using platform::KeyValueStore;

// One string key per level of a mode: prefix + level number in decimal. Each mode's family is
// in its row of the mode table (modes.hpp).
struct LevelKeyFamily {
    std::string_view prefix;      // "level" -> "level1", "level2", ...
    std::string_view open_value;  // the only value that means open
    int last_unlocking_level;     // completing level n = 1..this opens level n + 1
};

std::string level_key(const LevelKeyFamily& family, int level);
bool is_level_open(const KeyValueStore& store, const LevelKeyFamily& family, int level);
void open_level(KeyValueStore& store, const LevelKeyFamily& family, int level);
// After completing `level`: opens level + 1 when level is 1..last_unlocking_level. Returns
// whether a key was written. (Ten-level modes write an eleventh key that only mode locks read.)
bool open_next_level(KeyValueStore& store, const LevelKeyFamily& family, int level);
// Whether `level` has been completed: its completion opened the next level. The last level of
// a mode whose completion writes no key never reads finished.
bool is_level_finished(const KeyValueStore& store, const LevelKeyFamily& family, int level);

// One integer counter per mode: absent, 0 or 1 mean only level 1 is open; k opens 1..k.
struct ProgressCounter {
    std::string_view key;
    int level_count;         // levels the counter covers
    int last_raising_level;  // completing level n = 1..this raises the counter to n + 1
};

inline constexpr ProgressCounter kPassengerCounter{
    .key = "unlock", .level_count = 20, .last_raising_level = 19};
inline constexpr ProgressCounter kCityParkingCounter{
    .key = "unlocks", .level_count = 20, .last_raising_level = 19};
inline constexpr ProgressCounter kOffroadParkingCounter{
    .key = "unlockss", .level_count = 10, .last_raising_level = 9};

// After completing `level`: raises the counter to level + 1 if it is lower. Returns whether it wrote.
bool raise_counter(KeyValueStore& store, const ProgressCounter& counter, int level);
std::int32_t counter_value(const KeyValueStore& store, const ProgressCounter& counter);
// Whether `level` has been completed: the counter was raised past it.
bool is_level_finished(const KeyValueStore& store, const ProgressCounter& counter, int level);

// The other keys.
namespace keys {
inline constexpr std::string_view Color = "Color";  // 1..6: vehicle chosen in the hub; 0: none
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view SoundVal = "SoundVal";  // "True" / "False", read with default "True"
inline constexpr std::string_view Privacy = "Privacy";    // 1: consent given
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Control = "Control";
inline constexpr std::string_view PlayerName = "PlayerName";
inline constexpr std::string_view PlayerIcon = "PlayerIcon";
inline constexpr std::string_view FlagIcon = "FlagIcon";
inline constexpr std::string_view Reward = "Reward";
inline constexpr std::string_view WatchedVideos = "WatchedVideos";
inline constexpr std::string_view Level = "Level";    // 1..10: ten-button picker
inline constexpr std::string_view Levels = "Levels";  // 1..12: twelve-button picker
inline constexpr std::string_view Quality =
    platform::render::kRenderQualityKey;  // 0 (or absent): automatic; 1..3: low..high
}  // namespace keys

inline constexpr std::string_view kSoundOn = "True";
inline constexpr std::string_view kSoundOff = "False";
inline constexpr int kGarageCarKeys = 5;  // "Car1" .. "Car5"

// "Car1" .. "Car5": 1 means that garage vehicle is unlocked. Index outside 1..5 gives "".
std::string car_key(int index);
bool is_car_unlocked(const KeyValueStore& store, int index);
void unlock_car(KeyValueStore& store, int index);

bool sound_on(const KeyValueStore& store);
void set_sound_on(KeyValueStore& store, bool on);

}  // namespace progress
