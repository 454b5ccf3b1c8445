// The saved-progress vocabulary: level keys per mode with their own open texts, counters that
// only rise, and the other keys' defaults.
#include <gtest/gtest.h>

#include "platform/store/memory_store.hpp"
#include "progress/progress_keys.hpp"

namespace progress {
namespace {

using platform::MemoryStore;

TEST(ProgressKeys, EmptyStoreOpensNothingAndDefaultsHold) {
    MemoryStore store;
    for (const LevelKeyFamily* f : kLevelKeyFamilies) {
        for (int n = 1; n <= f->level_count; ++n)
            EXPECT_FALSE(is_level_open(store, *f, n)) << f->mode << " " << n;
    }
    EXPECT_EQ(counter_value(store, kPassengerCounter), 0);
    EXPECT_TRUE(sound_on(store));
    EXPECT_EQ(store.get_int(keys::Coins), 0);
    EXPECT_EQ(store.get_string(keys::PlayerName), "");
    for (int i = 1; i <= kGarageCarKeys; ++i) EXPECT_FALSE(is_car_unlocked(store, i));
}

struct Completion {
    const LevelKeyFamily* family;
    int completed;
    const char* written_key;  // nullptr: nothing written
    const char* value;
};

TEST(ProgressKeys, CompletingALevelOpensTheNextInItsOwnFamily) {
    const Completion cases[] = {
        {&kCityParkingLevels, 5, "level6", "unlocked"},
        {&kCityParkingLevels, 35, "level36", "unlocked"},
        {&kCityParkingLevels, 36, nullptr, nullptr},
        {&kOffroadParkingLevels, 10, "levelss11", "unlockedd"},
        {&kMultiplayerParkingLevels, 10, "levell11", "unlocked"},
        {&kNightParkingLevels, 35, "levels36", "unlockeded"},
        {&kNightParkingLevels, 36, nullptr, nullptr},
        {&kParkingChallengeLevels, 14, "leveleded15", "unlockeding"},
        {&kParkingChallengeLevels, 15, nullptr, nullptr},
        {&kCityParkingLevels, 0, nullptr, nullptr},
        {&kCityParkingLevels, -3, nullptr, nullptr},
    };
    for (const Completion& c : cases) {
        MemoryStore store;
        const bool wrote = open_next_level(store, *c.family, c.completed);
        EXPECT_EQ(wrote, c.written_key != nullptr) << c.family->mode << " " << c.completed;
        EXPECT_EQ(store.size(), wrote ? 1u : 0u);
        if (c.written_key) {
            EXPECT_EQ(store.get_string(c.written_key), c.value);
        }
    }
}

TEST(ProgressKeys, OnlyTheFamilysOwnTextOpensALevel) {
    MemoryStore store;
    store.set_string("levelss3", "unlocked");  // the City Parking text
    EXPECT_FALSE(is_level_open(store, kOffroadParkingLevels, 3));
    store.set_string("levelss3", "unlockedd");
    EXPECT_TRUE(is_level_open(store, kOffroadParkingLevels, 3));
    store.set_string("Level1", "unlocked");  // keys are case-sensitive
    EXPECT_FALSE(is_level_open(store, kCityParkingLevels, 1));
}

TEST(ProgressKeys, CountersOnlyRise) {
    struct Case {
        const ProgressCounter* counter;
        int stored;  // -1: absent
        int completed;
        int expected;
    };
    const Case cases[] = {
        {&kPassengerCounter, 9, 5, 9},       {&kPassengerCounter, 3, 5, 6},
        {&kPassengerCounter, -1, 1, 2},      {&kPassengerCounter, 10, 19, 20},
        {&kPassengerCounter, 5, 20, 5},      {&kCityParkingCounter, 2, 12, 13},
        {&kOffroadParkingCounter, 4, 9, 10}, {&kOffroadParkingCounter, 4, 10, 4},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        if (c.stored >= 0) store.set_int(c.counter->key, c.stored);
        raise_counter(store, *c.counter, c.completed);
        EXPECT_EQ(store.get_int(c.counter->key), c.expected)
            << c.counter->key << " " << c.stored << " " << c.completed;
    }
}

TEST(ProgressKeys, CarKeysAndSound) {
    MemoryStore store;
    unlock_car(store, 2);
    unlock_car(store, 6);  // outside Car1..Car5: ignored
    EXPECT_TRUE(is_car_unlocked(store, 2));
    EXPECT_EQ(store.get_int("Car2"), 1);
    EXPECT_EQ(store.size(), 1u);
    set_sound_on(store, false);
    EXPECT_EQ(store.get_string(keys::SoundVal), "False");
    EXPECT_FALSE(sound_on(store));
    set_sound_on(store, true);
    EXPECT_EQ(store.get_string(keys::SoundVal), "True");
}

}  // namespace
}  // namespace progress
