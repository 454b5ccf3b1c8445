/*
 * Reads and writes saved progress in a store supplied by the caller and keeps no state of its own.
 * Completing level n is recorded through what is saved for n + 1, so the finished tests look one
 * past the level asked about. The completion helpers check the level range before touching the
 * store, while level_key, is_level_open and open_level take the number as given.
 */
#include "progress/progress_keys.hpp"

namespace progress {

std::string level_key(const LevelKeyFamily& family, int level) {
    return std::string(family.prefix) + std::to_string(level);
}

bool is_level_open(const KeyValueStore& store, const LevelKeyFamily& family, int level) {
    return store.get_string(level_key(family, level)) == family.open_value;
}

void open_level(KeyValueStore& store, const LevelKeyFamily& family, int level) {
    store.set_string(level_key(family, level), family.open_value);
}

bool open_next_level(KeyValueStore& store, const LevelKeyFamily& family, int level) {
    // With last_unlocking_level 10, level 10 writes key 11 and level 11 writes nothing. A key that
    // is already open is written again and still returns true.
    if (level < 1 || level > family.last_unlocking_level) return false;
    open_level(store, family, level + 1);
    return true;
}

bool is_level_finished(const KeyValueStore& store, const LevelKeyFamily& family, int level) {
    return level >= 1 && level <= family.last_unlocking_level && is_level_open(store, family, level + 1);
}

bool raise_counter(KeyValueStore& store, const ProgressCounter& counter, int level) {
    if (level < 1 || level > counter.last_raising_level) return false;
    // Replaying an early level must not lower progress: with 7 saved, finishing level 3 would
    // write 4, so the 7 stays.
    if (store.get_int(counter.key) >= level + 1) return false;
    store.set_int(counter.key, level + 1);
    return true;
}

std::int32_t counter_value(const KeyValueStore& store, const ProgressCounter& counter) {
    return store.get_int(counter.key);
}

bool is_level_finished(const KeyValueStore& store, const ProgressCounter& counter, int level) {
    // A saved 4 means levels 1..3 are finished: 4 > 3 holds, 4 > 4 does not.
    return level >= 1 && level <= counter.last_raising_level && counter_value(store, counter) > level;
}

std::string car_key(int index) {
    // The empty result marks a bad index; both callers below test for it before using the store.
    if (index < 1 || index > kGarageCarKeys) return {};
    return "Car" + std::to_string(index);
}

bool is_car_unlocked(const KeyValueStore& store, int index) {
    const std::string key = car_key(index);
    return !key.empty() && store.get_int(key) == 1;
}

void unlock_car(KeyValueStore& store, int index) {
    const std::string key = car_key(index);
    if (!key.empty()) store.set_int(key, 1);
}

bool sound_on(const KeyValueStore& store) {
    return store.get_string(keys::SoundVal, kSoundOn) == kSoundOn;
}

void set_sound_on(KeyValueStore& store, bool on) {
    store.set_string(keys::SoundVal, on ? kSoundOn : kSoundOff);
}

}  // namespace progress
