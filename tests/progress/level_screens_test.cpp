// Level screens: string-key screens open exactly the levels whose key holds the mode's text;
// counter screens open 2..min(counter, buttons); the play-area managers raise counters only
// once the level has no targets left.
#include <gtest/gtest.h>

#include "level/levelndscript.hpp"
#include "platform/ui/button.hpp"
#include "progress/counter_screen.hpp"
#include "progress/hub_members.hpp"
#include "progress/level_key_screen.hpp"
#include "progress/play_area_lock_manager.hpp"
#include "progress/scene_manager.hpp"
#include "progress_fixture.hpp"

namespace progress::test {
namespace {

// A string-key screen with `n` closed buttons B1..Bn and locks L1..Ln.
std::string key_screen(const char* type, int n) {
    std::string buttons, locks, objects;
    for (int i = 1; i <= n; ++i) {
        const std::string k = std::to_string(i);
        // Button entries end in "#Button" because they refer to the component, while lock entries
        // refer to the whole object. Each button starts not pressable and each lock starts
        // visible, so opening a level means changing both.
        buttons += (i > 1 ? "," : "") + std::string("\"/B") + k + "#Button\"";
        locks += (i > 1 ? "," : "") + std::string("\"/L") + k + "\"";
        objects += R"(, { "name": "B)" + k +
                   R"(", "components": [ { "type": "Button", "interactable": false } ] }, { "name": "L)" + k +
                   "\" }";
    }
    return std::string(R"({ "format": 1, "objects": [ { "name": "Screen", "components": [ { "type": ")") +
           type + R"(", "LevelButton": [)" + buttons + R"(], "LockImage": [)" + locks + "] } ] }" + objects +
           "] }";
}

// A counter screen with n level buttons b1..bn (hidden from 2 on) and locks.
std::string counter_screen(const char* type, int n) {
    std::string fields, objects;
    for (int i = 1; i <= n; ++i) {
        const std::string k = std::to_string(i);
        // Counter screens take one named field per level, b1, lock1, b2 and so on, instead of two
        // lists. The comma comes first because the fields follow "type" in the same object.
        fields += R"(, "b)" + k + R"(": "/b)" + k + R"(", "lock)" + k + R"(": "/lock)" + k + "\"";
        // Level 1 starts open, with its button shown and its lock hidden. The other levels start
        // the opposite way round.
        objects += R"(, { "name": "b)" + k + R"(", "active": )" + (i == 1 ? "true" : "false") +
                   R"( }, { "name": "lock)" + k + R"(", "active": )" + (i == 1 ? "false" : "true") + " }";
    }
    return std::string(R"({ "format": 1, "objects": [ { "name": "Screen", "components": [ { "type": ")") +
           type + "\"" + fields + " } ] }" + objects + "] }";
}

class LevelScreensTest : public ProgressTest {
protected:
    // Returns whether the button can be pressed, and reports a failure if the lock does not say
    // the same. The check does not end the test, so a loop over the levels goes on and names each
    // one that disagrees.
    bool key_level_open(int i) {
        const std::string k = std::to_string(i);
        bool pressable = tw.component<platform::ui::Button>("/B" + k).interactable();
        EXPECT_EQ(pressable, !tw.at("/L" + k).active_self()) << "button and lock disagree on level " << i;
        return pressable;
    }
    // The counterpart for counter screens, where a closed level's button is hidden instead of
    // merely not pressable, so the active state is compared.
    bool counter_level_open(int i) {
        const std::string k = std::to_string(i);
        bool shown = tw.at("/b" + k).active_self();
        EXPECT_EQ(shown, !tw.at("/lock" + k).active_self()) << "button and lock disagree on level " << i;
        return shown;
    }
};

TEST_F(LevelScreensTest, EmptyStoreOpensLevelOneOfEveryStringKeyScreen) {
    struct Case {
        const char* type;
        int levels;
        const char* key;
        const char* value;
    };
    // Each screen has its own key prefix and its own text, and the near-identical spellings are
    // significant: a level opens on an exact match.
    const Case cases[] = {{"UiManager", 36, "level1", "unlocked"},
                          {"UiManager1", 10, "levelss1", "unlockedd"},
                          {"UiManager2", 10, "levell1", "unlocked"},
                          {"UiManager3", 36, "levels1", "unlockeded"},
                          {"UiManager4", 15, "leveleded1", "unlockeding"}};
    for (const Case& c : cases) {
        // Emptied for each case, so that keys written by the previous screen cannot open levels on
        // the next.
        tw.store() = {};
        ASSERT_TRUE(tw.load(key_screen(c.type, c.levels), c.type));
        tw.step();
        // The test wrote nothing, so the screen itself must have stored level 1's text when it
        // started.
        EXPECT_EQ(tw.store().get_string(c.key), c.value) << c.type;
        EXPECT_TRUE(key_level_open(1)) << c.type;
        for (int i = 2; i <= c.levels; ++i) EXPECT_FALSE(key_level_open(i)) << c.type << " level " << i;
    }
}

TEST_F(LevelScreensTest, StringKeysNeedNotBeContiguousAndOtherModesTextsStayClosed) {
    tw.store().set_string("level12", "unlocked");
    // "unlockedd" is the text of UiManager1 and merely begins with the one UiManager expects, so a
    // comparison by prefix would wrongly open level 3.
    tw.store().set_string("level3", "unlockedd");  // another mode's text
    ASSERT_TRUE(tw.load(key_screen("UiManager", 36)));
    tw.step();
    // Level 12 opens although 2 to 11 are closed, and level 1 opens because the screen stores its
    // key itself.
    for (int i = 1; i <= 36; ++i) EXPECT_EQ(key_level_open(i), i == 1 || i == 12) << i;
}

TEST_F(LevelScreensTest, CounterScreensOpenUpToTheCounter) {
    struct Case {
        const char* type;
        int buttons;
        const char* key;
        int stored;  // -1: absent
        // The highest open level is the counter limited to the number of buttons, and never below
        // 1: a counter of 7 with 20 buttons gives 7, 11 with 10 buttons gives 10, and 0 gives 1.
        int open_up_to;
    };
    const Case cases[] = {
        {"LOCKMANAGERSCRIPT", 20, "unlock", -1, 1},
        {"LOCKMANAGERSCRIPT", 20, "unlock", 1, 1},
        {"LOCKMANAGERSCRIPT", 20, "unlock", 7, 7},
        {"LOCKMANAGERSCRIPT", 20, "unlock", 20, 20},
        {"LOCKMANAGERSCRIPT1", 10, "unlocks", 4, 4},
        // Finishing City Parking level 10 raises "unlocks" to 11: every button stays open.
        {"LOCKMANAGERSCRIPT1", 10, "unlocks", 11, 10},
        {"LOCKMANAGERSCRIPT1", 10, "unlocks", 20, 10},
        {"LOCKMANAGERSCRIPT2", 10, "unlockss", 10, 10},
        {"LOCKMANAGERSCRIPT2", 10, "unlockss", 0, 1},
    };
    for (const Case& c : cases) {
        tw.store() = {};
        // A negative value leaves the key out of the store altogether, which is a different case
        // from a stored 0.
        if (c.stored >= 0) tw.store().set_int(c.key, c.stored);
        ASSERT_TRUE(tw.load(counter_screen(c.type, c.buttons), c.type));
        tw.step();
        for (int i = 1; i <= c.buttons; ++i)
            EXPECT_EQ(counter_level_open(i), i <= c.open_up_to)
                << c.type << " counter " << c.stored << " level " << i;
    }
}

TEST_F(LevelScreensTest, UnlockLevelOperationOpensUpToItsNumber) {
    ASSERT_TRUE(tw.load(counter_screen("LOCKMANAGERSCRIPT2", 10)));
    tw.step();
    const platform::Operation* op =
        tw.at("/Screen").components().front()->type().find_operation("unlocklevel6");
    ASSERT_NE(op, nullptr);
    // Before this call just level 1 is open, as no counter is stored. The one operation must open
    // 2 to 6 together and leave 7 to 10 closed.
    op->invoke(*tw.at("/Screen").components().front(), {});
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(counter_level_open(i), i <= 6) << i;
}

TEST_F(LevelScreensTest, PlayAreaManagersRaiseCountersAfterTheStartDelayWhenNoTargetsAreLeft) {
    // The current level and the target count are static and outlive a scene, so the test sets both
    // before loading instead of relying on what an earlier test left.
    sceneManager1::levels = 3;
    tw.store().set_int("unlocks", 2);
    level::levelndscript::totalenemy = 1;
    ASSERT_TRUE(tw.load(
        R"({ "format": 1, "objects": [ { "name": "M", "components": [ { "type": "playarealockmanager1" } ] } ] })"));
    tw.step_seconds(4.9);
    // time1 stays 0 until the start delay is over and is 5 after it; the two steps end at 4.9 and
    // 5.1 seconds, either side of the mark.
    EXPECT_EQ(tw.component<playarealockmanager1>("/M").time1, 0);
    tw.step_seconds(0.2);
    EXPECT_EQ(tw.component<playarealockmanager1>("/M").time1, 5);
    EXPECT_EQ(tw.store().get_int("unlocks"), 2) << "a target is still there";
    level::levelndscript::totalenemy = 0;
    tw.step();
    // Once the delay has passed, the manager keeps looking at the target count, so the first step
    // without targets raises the counter to the next level, 3 + 1 = 4.
    EXPECT_EQ(tw.store().get_int("unlocks"), 4);
}

TEST_F(LevelScreensTest, PlayAreaManagersNeverLowerOrPassTheirLastLevel) {
    struct Case {
        const char* type;
        // Points to the static that holds the current level for this manager, so one loop can
        // serve managers that read different statics.
        std::int32_t* level;
        int current;
        const char* key;
        int stored;
        int expected;
    };
    // The counter becomes level + 1 if that is higher than what is stored. Level 3 would give 4,
    // but 9 is kept; level 19 gives 20. At a manager's last level, 20 for playarealockmanager3 and
    // 10 for playarealockmanager2, nothing is written and the stored 5 or 2 stays.
    const Case cases[] = {
        {"playarealockmanager1", &sceneManager1::levels, 3, "unlocks", 9, 9},
        {"playarealockmanager3", &sceneManager1::levels, 19, "unlocks", 5, 20},
        {"playarealockmanager3", &sceneManager1::levels, 20, "unlocks", 5, 5},
        {"playarealockmanager2", &sceneManager2::levelss, 9, "unlockss", 2, 10},
        {"playarealockmanager2", &sceneManager2::levelss, 10, "unlockss", 2, 2},
    };
    for (const Case& c : cases) {
        tw.store() = {};
        *c.level = c.current;
        tw.store().set_int(c.key, c.stored);
        ASSERT_TRUE(
            tw.load(std::string(R"({ "format": 1, "objects": [ { "name": "M", "components": [ { "type": ")") +
                    c.type + "\" } ] } ] }"));
        tw.step_seconds(5.5);
        EXPECT_EQ(tw.store().get_int(c.key), c.expected) << c.type << " level " << c.current;
    }
}

TEST_F(LevelScreensTest, PassengerManagerWaitsForTheDropOffToCallIt) {
    sceneManager::level = 5;
    tw.store().set_int("unlock", 3);
    ASSERT_TRUE(tw.load(
        R"({ "format": 1, "objects": [ { "name": "M", "components": [ { "type": "playarealockmanager" } ] } ] })"));
    // Six seconds is longer than the start delay of the other managers, yet the counter stays at
    // 3: this one acts when unlockcheck() is called, and then writes 5 + 1 = 6.
    tw.step_seconds(6);
    EXPECT_EQ(tw.store().get_int("unlock"), 3);
    tw.component<playarealockmanager>("/M").unlockcheck();
    EXPECT_EQ(tw.store().get_int("unlock"), 6);
    sceneManager::level = 20;
    tw.component<playarealockmanager>("/M").unlockcheck();
    EXPECT_EQ(tw.store().get_int("unlock"), 6) << "the last passenger level writes nothing";
}

}  // namespace
}  // namespace progress::test

namespace progress::test {
namespace {

TEST_F(LevelScreensTest, AGameplaySceneStartsWithoutAStaleTargetCount) {
    // The type is registered here by name so that the scene text below can create it next to the
    // manager.
    tw.registry().add<level::levelndscript>("levelndscript");
    sceneManager1::levels = 3;
    tw.store().set_int("unlocks", 2);
    level::levelndscript::totalenemy = 4;  // left behind by a level abandoned through Home
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [ { "name": "M", "components": [
        { "type": "levelndscript" }, { "type": "playarealockmanager1" } ] } ] })"));
    // Checked before the first step, so the reset has to happen during loading. If the old count
    // of 4 survived, the manager would go on waiting and "unlocks" would remain 2 instead of
    // reaching 3 + 1 = 4.
    EXPECT_EQ(level::levelndscript::totalenemy, 0);
    tw.step_seconds(5.5);
    EXPECT_EQ(tw.store().get_int("unlocks"), 4);
}

}  // namespace
}  // namespace progress::test
