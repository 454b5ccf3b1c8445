// The --play value: which modes and levels a headless run plays, and the errors a mistyped
// value gets.
#include "app/autopilot/play_plan.hpp"

#include <gtest/gtest.h>

#include <string>

namespace app::autopilot {
namespace {

// Expected outcome for one run. Both first and last are included in the run, so a single level has
// them equal.
struct PlayCase {
    const char* text;
    const char* mode;  // label of the one run's mode; null for "all"
    int first;
    int last;
};

TEST(PlayPlan, ChosenLevelsBecomeOneRun) {
    // A mode without a level means its first one, which is 1 for city but 11 for challenging.
    // Modes are accepted by short name or full label, and NIGHT shows that case does not matter.
    const PlayCase cases[] = {
        {"city", "City Parking", 1, 1},
        {"City Parking:7", "City Parking", 7, 7},
        {"NIGHT:all", "Night Parking", 1, 36},
        {"challenging", "Challenging Mode", 11, 11},  // its buttons are numbered 11..20
        {"challenging:20", "Challenging Mode", 20, 20},
        {"multiplayer:10", "Multiplayer Parking", 10, 10},
        {"city:1-5", "City Parking", 1, 5},
        {"challenging:12-12", "Challenging Mode", 12, 12},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto plan = parse_play(c.text, error);
        ASSERT_TRUE(plan) << error;
        ASSERT_EQ(plan->runs.size(), 1u);
        EXPECT_EQ(plan->runs[0].mode->label, c.mode);
        EXPECT_EQ(plan->runs[0].first, c.first);
        EXPECT_EQ(plan->runs[0].last, c.last);
        EXPECT_TRUE(plan->must_win_all);
    }
}

TEST(PlayPlan, AllPlaysEveryLevelOfEveryModeInUnlockOrder) {
    std::string error;
    const auto plan = parse_play("all", error);
    ASSERT_TRUE(plan);
    // One term for each mode, 127 levels in all.
    EXPECT_EQ(plan->level_count(), 20 + 36 + 36 + 10 + 10 + 15);
    ASSERT_EQ(plan->runs.size(), play_modes().size());
    // Each parking mode opens on the progress of the one before it.
    EXPECT_EQ(plan->runs.front().mode->id, "passenger");
    EXPECT_EQ(plan->runs[2].mode->id, "city");
    EXPECT_EQ(plan->runs.back().mode->id, "challenge");
}

TEST(PlayPlan, AListIsPlayedInItsOrder) {
    std::string error;
    const auto plan = parse_play("city:1-5,Night Parking:all,passenger,city:7", error);
    ASSERT_TRUE(plan) << error;
    // Stops the test on a wrong count, as the loop below indexes expected by the run's position.
    ASSERT_EQ(plan->runs.size(), 4u);
    // The text is left empty because one parse yields all four runs. City appears twice and stays
    // two separate runs, not merged or reordered.
    const PlayCase expected[] = {{"", "City Parking", 1, 5},
                                 {"", "Night Parking", 1, 36},
                                 {"", "Offroad Passenger", 1, 1},
                                 {"", "City Parking", 7, 7}};
    for (std::size_t i = 0; i < plan->runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan->runs[i].mode->label, expected[i].mode);
        EXPECT_EQ(plan->runs[i].first, expected[i].first);
        EXPECT_EQ(plan->runs[i].last, expected[i].last);
    }
    EXPECT_EQ(plan->level_count(), 5 + 36 + 1 + 1);
    EXPECT_TRUE(plan->must_win_all);
}

TEST(PlayPlan, TheTourTriesTwoLevelsOfEachModeAndMaySkipLockedOnes) {
    const PlayPlan plan = tour_plan();
    // Unlike the parsed plans above, the tour does not demand a win on every level.
    EXPECT_FALSE(plan.must_win_all);
    EXPECT_EQ(plan.level_count(), 2 * static_cast<int>(play_modes().size()));
}

TEST(PlayPlan, MistypedValuesAreRefusedWithWhatWouldDo) {
    // Covers unknown modes, missing or trailing characters, levels outside the mode's range,
    // reversed ranges and empty list items. Level 10 is refused for challenging because its levels
    // start at 11, and "all" cannot be combined with other entries.
    const char* bad[] = {"",       "bus",         "city:0",     "city:37", "city:3x",   "challenging:10",
                         "night:", "city:5-3",    "city:1-",    "city:-4", "city:1-37", "city,",
                         ",city",  "city,,night", "city:1-2-3", "all,city"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A fresh string for each value, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(parse_play(text, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    parse_play("bus", error);
    EXPECT_NE(error.find("city"), std::string::npos) << "the error lists the modes: " << error;
    // The same string is reused, so this also needs the new message to replace or follow the old
    // one. The range quoted is that of the mode asked for.
    parse_play("city:37", error);
    EXPECT_NE(error.find("1 to 36"), std::string::npos) << error;
}

}  // namespace
}  // namespace app::autopilot
