// The saved-progress vocabulary: level keys per mode with their own open texts, counters that
// only rise, and the other keys' defaults.
#include <gtest/gtest.h>

#include "platform/store/memory_store.hpp"
#include "progress/modes.hpp"
#include "progress/progress_keys.hpp"

namespace progress {
namespace {

using platform::MemoryStore;

// Goes through every level of every mode that has level keys and finds each closed, level 1
// included. Sound is the one default that is on: a missing key must count as "on", or a new player
// would start in silence.
TEST(ProgressKeys, EmptyStoreOpensNothingAndDefaultsHold) {
    MemoryStore store;
    for (const ModeRow& mode : kModes) {
        // Some modes have no level keys, so the pointer must be tested before it is used.
        if (!mode.level_keys) continue;
        for (int n = 1; n <= mode.level_count; ++n)
            EXPECT_FALSE(is_level_open(store, *mode.level_keys, n)) << mode.gameplay_scene << " " << n;
    }
    EXPECT_EQ(counter_value(store, kPassengerCounter), 0);
    EXPECT_TRUE(sound_on(store));
    EXPECT_EQ(store.get_int(keys::Coins), 0);
    EXPECT_EQ(store.get_string(keys::PlayerName), "");
    for (int i = 1; i <= kGarageCarKeys; ++i) EXPECT_FALSE(is_car_unlocked(store, i));
}

// One finished level and the single key it should write, with that family's own text as the value.
struct Completion {
    Mode mode;
    int completed;
    const char* written_key;  // nullptr: nothing written
    const char* value;
};

// Finishing level n writes the key for n + 1, so city level 5 gives "level6". City and night stop
// at 36 and the challenge at 15, while offroad and multiplayer still write key 11 after level 10.
// Zero and negative levels write nothing.
TEST(ProgressKeys, CompletingALevelOpensTheNextInItsOwnFamily) {
    const Completion cases[] = {
        {Mode::city_parking, 5, "level6", "unlocked"},
        {Mode::city_parking, 35, "level36", "unlocked"},
        {Mode::city_parking, 36, nullptr, nullptr},
        {Mode::offroad_parking, 10, "levelss11", "unlockedd"},
        {Mode::multiplayer_parking, 10, "levell11", "unlocked"},
        {Mode::night_parking, 35, "levels36", "unlockeded"},
        {Mode::night_parking, 36, nullptr, nullptr},
        {Mode::parking_challenge, 14, "leveleded15", "unlockeding"},
        {Mode::parking_challenge, 15, nullptr, nullptr},
        {Mode::city_parking, 0, nullptr, nullptr},
        {Mode::city_parking, -3, nullptr, nullptr},
    };
    for (const Completion& c : cases) {
        MemoryStore store;
        const bool wrote = open_next_level(store, level_keys(c.mode), c.completed);
        // The return value must tell the truth about the write, and the store size shows that
        // exactly one key was added, or none.
        EXPECT_EQ(wrote, c.written_key != nullptr) << mode_row(c.mode).gameplay_scene << " " << c.completed;
        EXPECT_EQ(store.size(), wrote ? 1u : 0u);
        if (c.written_key) {
            EXPECT_EQ(store.get_string(c.written_key), c.value);
        }
    }
}

// Texts are compared whole. "unlocked" is the beginning of "unlockedd", yet it does not open an
// offroad level, so a prefix comparison would break the separation of the families.
TEST(ProgressKeys, OnlyTheFamilysOwnTextOpensALevel) {
    MemoryStore store;
    store.set_string("levelss3", "unlocked");  // the City Parking text
    EXPECT_FALSE(is_level_open(store, level_keys(Mode::offroad_parking), 3));
    store.set_string("levelss3", "unlockedd");
    EXPECT_TRUE(is_level_open(store, level_keys(Mode::offroad_parking), 3));
    store.set_string("Level1", "unlocked");  // keys are case-sensitive
    EXPECT_FALSE(is_level_open(store, level_keys(Mode::city_parking), 1));
}

// A counter moves to completed + 1 if that is higher than what is stored: 3 with level 5 done
// becomes 6, while 9 stays 9. A level past the counter's range changes nothing, so the passenger
// counter rises after 19 but not after 20.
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
        // With -1 the key is left out altogether, which tests that a missing counter is treated as
        // 0 and can rise to 2.
        if (c.stored >= 0) store.set_int(c.counter->key, c.stored);
        raise_counter(store, *c.counter, c.completed);
        EXPECT_EQ(store.get_int(c.counter->key), c.expected)
            << c.counter->key << " " << c.stored << " " << c.completed;
    }
}

// The sound setting is stored as the text "True" or "False", not as a number, so code that reads
// it must compare text. Car number 6 is dropped silently and leaves the store with one key.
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
