// How levels end: the finish family's unlock keys, barrier and opponent failures, game-over
// zones, the level clocks, the mission end by target count, awards and the small helpers.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "game_statics.hpp"
#include "garage/item_manager.hpp"
#include "garage/register_types.hpp"
#include "level/award_trigger.hpp"
#include "level/drop.hpp"
#include "level/fail_reason.hpp"
#include "level/failure.hpp"
#include "level/finish.hpp"
#include "level/hazards.hpp"
#include "level/level_helpers.hpp"
#include "level/level_timer.hpp"
#include "level/levelndscript.hpp"
#include "level/register_types.hpp"
#include "platform/ui/register_types.hpp"
#include "progress/hub_members.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace level {
namespace {

using platform::Contact;
using platform::test::TestWorld;

// Each test loads a small JSON scene, hands contacts straight to the components' trigger or
// collision methods, steps the clock and then reads panels, stored keys, time scale and master
// volume. No physics contact has to happen, and a null object is enough wherever the tag alone
// decides. Current levels, target count and drop flag are statics outside the world, so a test
// sets them itself and the fixture resets them. An ending can freeze time, so tests that go on
// afterwards put the time scale back to 1 first.
const Contact kSpot{nullptr, "Finish_Point", 0};
const Contact kBarrier{nullptr, "Barrier", 0};
const Contact kBus{nullptr, "bus", 0};

// The statics outlive a test, so they are reset at both ends: before a test, whatever ran earlier,
// and after it, for whatever runs next in the same process.
class LevelEndTest : public ::testing::Test {
protected:
    // Registration has to come before the first load, because scenes name their components by type
    // string, such as "Finish4" or "ItemManager".
    LevelEndTest() {
        reset();
        platform::ui::register_types(tw.registry());
        register_types(tw.registry());
        garage::register_types(tw.registry());
    }
    ~LevelEndTest() override { reset(); }
    static void reset() { game::reset_statics(); }
    bool active(const char* path) { return tw.at(path).active_self(); }
    TestWorld tw;
};

// The key is built from the current level plus one, and a mode's last level writes nothing: Finish
// at 5 stores level6, at 36 no key. Finish2 reads the same counter as Finish but stops earlier, so
// 10 stores level11 and 11 stores nothing. Prefix and value are spelled differently per mode and
// must match to the letter.
TEST_F(LevelEndTest, FinishFamilyOpensTheNextLevelOfItsMode) {
    struct Case {
        const char* member;
        // Points at the static that holds the mode's current level, so one loop can set a
        // different counter for each row.
        std::int32_t* level;
        int n;
        const char* key;  // nullptr: nothing written
        const char* value;
    };
    const Case cases[] = {
        {"Finish", &progress::sceneManager1::levels, 5, "level6", "unlocked"},
        {"Finish", &progress::sceneManager1::levels, 36, nullptr, nullptr},
        {"Finish1", &progress::sceneManager2::levelss, 10, "levelss11", "unlockedd"},
        {"Finish2", &progress::sceneManager1::levels, 10, "level11", "unlocked"},
        {"Finish2", &progress::sceneManager1::levels, 11, nullptr, nullptr},
        {"Finish3", &progress::sceneManager3::leveled, 3, "levell4", "unlocked"},
        {"Finish5", &progress::sceneManager5::levels, 14, "leveleded15", "unlockeding"},
        {"Finish5", &progress::sceneManager5::levels, 15, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Empties the store so that size() counts this row's keys alone. Otherwise level6 from the
        // first row would still be there when the second row expects zero keys.
        tw.store() = {};
        *c.level = c.n;
        ASSERT_TRUE(tw.load(
            std::string(R"({ "format": 1, "objects": [ { "name": "Bus", "components": [ { "type": ")") +
            c.member +
            R"(", "LevelComplete": "/Complete" } ] }, { "name": "Complete", "active": false } ] })"));
        // The row before ended with time scale and volume at 0. Starting from 1 makes the zero
        // checks below prove that this finish froze and muted the game.
        tw.world().time().time_scale = 1;
        tw.audio().set_master_volume(1);
        auto& finish = static_cast<FinishTrigger&>(*tw.at("/Bus").components().front());
        finish.on_trigger_enter({nullptr, "Barrier", 0});
        EXPECT_FALSE(active("/Complete")) << "only the spot finishes";
        finish.on_trigger_enter(kSpot);
        EXPECT_TRUE(active("/Complete")) << c.member;
        EXPECT_EQ(tw.store().size(), c.key ? 1u : 0u) << c.member << " " << c.n;
        if (c.key) {
            EXPECT_EQ(tw.store().get_string(c.key), c.value) << c.member;
        }
        EXPECT_FLOAT_EQ(tw.world().time().time_scale, 0);
        EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);
    }
}

// Finish4 and Failed sit on the same bus, so one object can both finish and fail. The clock's 30
// seconds are far more than the test plays, so a time-out cannot be what shows the shared fail
// panel.
constexpr const char* kNightParking = R"({ "format": 1, "objects": [
  { "name": "Clock", "components": [ { "type": "Timer", "timeRemaining": 30, "LevelFailed": "/Fail" } ] },
  { "name": "Bus", "components": [ { "type": "Finish4", "LevelComplete": "/Complete", "Particale": "/Sparks" },
                                   { "type": "Failed", "LevelFailed": "/Fail" } ] },
  { "name": "Complete", "active": false }, { "name": "Fail", "active": false }, { "name": "Sparks", "active": false } ] })";

// The finish works in two stages. At the contact the clock stops, the sparks show, the key for
// level 8 is stored and the sound goes off; the complete panel follows later. Time scale has to
// stay 1 in between, since the wait runs on game time.
TEST_F(LevelEndTest, NightParkingWaitsFiveSecondsWhileTheGameRuns) {
    progress::sceneManager4::leveled = 7;
    ASSERT_TRUE(tw.load(kNightParking));
    tw.step();
    tw.component<Finish4>("/Bus").on_trigger_enter(kSpot);
    EXPECT_FALSE(tw.component<Timer>("/Clock").timerIsRunning);
    EXPECT_TRUE(active("/Sparks"));
    EXPECT_FALSE(active("/Complete"));
    EXPECT_EQ(tw.store().get_string("levels8"), "unlockeded");
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 1);
    tw.step_seconds(2);
    tw.component<Failed>("/Bus").on_collision_enter(kBarrier);  // a barrier in those 5 s still fails
    EXPECT_TRUE(active("/Fail"));
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 0);
    // The barrier froze the game, which would also hold up the pending finish. With time running
    // again, 2 s plus 3.1 s passes the five-second mark, and the complete panel appears in spite
    // of the failure.
    tw.world().time().time_scale = 1;
    tw.step_seconds(3.1);
    EXPECT_TRUE(active("/Complete"));
}

TEST_F(LevelEndTest, TimerShowsMinutesAndSecondsAndFailsAtZeroWithoutFreezing) {
    struct Shown {
        float t;
        const char* text;
    };
    // The display adds one second and then drops the fraction: 10 becomes 11, 59.5 becomes 60.5
    // and shows 01:00, and 125 becomes 126, which is 02:06. Zero therefore still shows 00:01, and
    // 00:00 needs a value below zero.
    for (const Shown& s : {Shown{10, "00:11"}, Shown{59.5f, "01:00"}, Shown{0, "00:01"},
                           Shown{-0.01f, "00:00"}, Shown{125, "02:06"}}) {
        EXPECT_EQ(Timer::display(s.t), s.text) << s.t;
    }
    platform::test::LogCapture log(platform::log::Level::info);
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Clock", "components": [ { "type": "Timer", "timeRemaining": 2, "LevelFailed": "/Fail", "timeText": "/Text#Text" } ] },
        { "name": "Text", "components": [ { "type": "Text" } ] }, { "name": "Fail", "active": false } ] })"));
    tw.step_seconds(1);
    EXPECT_EQ(tw.component<platform::ui::Text>("/Text").text, "00:02");
    // In total 2.2 s have now run against a limit of 2. The remaining time must be held at exactly
    // 0 instead of going negative, and the steps after the limit must not log the message again.
    tw.step_seconds(1.2);
    EXPECT_TRUE(active("/Fail"));
    EXPECT_FALSE(tw.component<Timer>("/Clock").timerIsRunning);
    EXPECT_FLOAT_EQ(tw.component<Timer>("/Clock").timeRemaining, 0);
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 1) << "the spot can still be reached";
    EXPECT_EQ(log.count_containing("Time has run out!"), 1u);
    EXPECT_EQ(Timer::Instance.get(), &tw.component<Timer>("/Clock"));
}

// The count goes from 3 down to -1 and the game ends about 8 s in, which fits four counts of two
// seconds each. The text reaches -1 in both passes; the drop flag decides only whether the panel
// grows and time stops.
TEST_F(LevelEndTest, PassengerCountDownEndsTheGameUnlessThePassengersAlight) {
    for (bool alighting : {false, true}) {
        reset();
        ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
            { "name": "Count", "components": [ { "type": "Coundowntimer", "totaltime": 3, "timeleft": "/Left#Text" } ] },
            { "name": "Left", "components": [ { "type": "Text" } ] },
            { "name": "overtimer", "scale": [0, 0, 0] } ] })"));
        // The first pass ends with time frozen, so the second needs the scale back at 1 before its
        // countdown can move.
        tw.world().time().time_scale = 1;
        drop::drop1 = alighting;
        tw.step_seconds(7.9);
        // This panel is hidden by zero scale and stays active, so the test looks at its scale and
        // not at its active flag.
        EXPECT_EQ(tw.at("/overtimer").transform().local_scale(), (platform::Vec3{0, 0, 0}));
        tw.step_seconds(0.2);
        EXPECT_EQ(tw.component<platform::ui::Text>("/Left").text, "-1");
        EXPECT_EQ(tw.at("/overtimer").transform().local_scale() == (platform::Vec3{1, 1, 1}), !alighting)
            << alighting;
        EXPECT_EQ(tw.world().time().time_scale == 0, !alighting);
    }
}

TEST_F(LevelEndTest, MissionEndsFiveSecondsAfterTheLastTarget) {
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "End", "components": [ { "type": "levelndscript", "message": "success", "levelcomplete": "/Complete",
                                           "ROOTUI": "/Ui", "enemyleft": "/Ui/Left#Text" } ] },
        { "name": "Target1", "components": [ { "type": "enemycount" } ] },
        { "name": "Target2", "components": [ { "type": "enemycount" } ] },
        { "name": "Complete", "active": false },
        { "name": "Ui", "children": [ { "name": "Left", "components": [ { "type": "Text" } ] } ] } ] })"));
    // Each enemycount adds itself to the static total as it starts, so the count and its label are
    // right only after a step.
    tw.step();
    EXPECT_EQ(levelndscript::totalenemy, 2);
    EXPECT_EQ(tw.component<platform::ui::Text>("/Ui/Left").text, "Enemy 2");
    tw.step_seconds(8);
    levelndscript::totalenemy = 0;  // the drop-off clears the count
    // The five seconds run from the moment the count reaches zero, not from the level's start. At
    // 4.9 s the success sound has already played while the panel is still hidden; 0.2 s later the
    // panel shows, the UI root goes and time stops.
    tw.step_seconds(4.9);
    EXPECT_FALSE(active("/Complete"));
    // An assertion that stops the test, because calling back() on an empty list is undefined.
    ASSERT_FALSE(tw.sound().played().empty());
    EXPECT_EQ(tw.sound().played().back().clip, "success");
    tw.step_seconds(0.2);
    EXPECT_TRUE(active("/Complete"));
    EXPECT_FALSE(active("/Ui"));
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 0);
}

// With no enemycount in the scene the total is zero from the start. The setup also leaves out the
// message, the UI root and the label, so completion has to work without these optional fields.
TEST_F(LevelEndTest, LevelWithoutTargetsCompletesTenSecondsAfterStart) {
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "End", "components": [ { "type": "levelndscript", "levelcomplete": "/Complete" } ] },
        { "name": "Complete", "active": false } ] })"));
    tw.step_seconds(9.9);
    EXPECT_FALSE(active("/Complete"));
    tw.step_seconds(0.2);
    EXPECT_TRUE(active("/Complete"));
}

TEST_F(LevelEndTest, OpponentAtTheSpotFailsAndGameOverZoneEndsAfterASecond) {
    platform::test::LogCapture log(platform::log::Level::info);
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Rival", "components": [ { "type": "EnemyCar", "LevelFailed": "/Fail" } ] },
        { "name": "Zone", "components": [ { "type": "gameover", "over1": "/Over" } ] },
        { "name": "Fail", "active": false }, { "name": "Over", "active": false } ] })"));
    // Volume is set to 1 first, so that an ending which leaves it alone can be told from the
    // game-over zone, which brings it to 0.
    tw.audio().set_master_volume(1);
    tw.component<EnemyCar>("/Rival").on_trigger_enter(kSpot);
    EXPECT_TRUE(active("/Fail"));
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 0);
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1) << "an opponent's win leaves the volume";
    tw.world().time().time_scale = 1;
    tw.component<gameover>("/Zone").on_trigger_enter({nullptr, "Player", 0});
    // Two seconds is longer than the zone's one-second delay, so a hidden panel means the "Player"
    // tag was ignored and not that the ending is still pending.
    tw.step_seconds(2);
    EXPECT_FALSE(active("/Over"));
    tw.component<gameover>("/Zone").on_trigger_enter(kBus);
    tw.step_seconds(0.9);
    EXPECT_FALSE(active("/Over"));
    tw.step_seconds(0.2);
    EXPECT_TRUE(active("/Over"));
    EXPECT_EQ(log.count_containing("game is over"), 1u);
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);
}

TEST_F(LevelEndTest, AwardsAddCoinsOnlyWhenTheyAreCoinsAndTheSceneCounts) {
    // The balance is stored before the load because the counter shows it after its first step. A
    // coin then adds 100, taking 40 to 140, while the item of type 1 disappears without changing
    // the total.
    tw.store().set_int("Coins", 40);
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Counter", "components": [ { "type": "ItemManager", "ScoreText": "/Score#Text" } ] },
        { "name": "Score", "components": [ { "type": "Text" } ] },
        { "name": "Coin", "components": [ { "type": "AwardTrigger" } ] },
        { "name": "Fuel", "components": [ { "type": "AwardTrigger", "itemType": 1 } ] } ] })"));
    tw.step();
    EXPECT_EQ(tw.component<platform::ui::Text>("/Score").text, "40");
    tw.component<AwardTrigger>("/Coin").on_trigger_enter({nullptr, "Traffic", 0});
    EXPECT_TRUE(active("/Coin"));
    tw.component<AwardTrigger>("/Coin").on_trigger_enter(kBus);
    tw.component<AwardTrigger>("/Fuel").on_trigger_enter(kBus);
    EXPECT_FALSE(active("/Coin"));
    EXPECT_FALSE(active("/Fuel"));
    EXPECT_EQ(tw.store().get_int("Coins"), 140);
    EXPECT_EQ(tw.component<platform::ui::Text>("/Score").text, "140");
    // Adding the largest 32-bit value to 140 would overflow, so the sum has to stop at 2147483647
    // and not wrap to a negative balance.
    tw.component<garage::ItemManager>("/Counter").AddScore(2147483647);
    EXPECT_EQ(tw.store().get_int("Coins"), 2147483647) << "the balance saturates";

    ASSERT_TRUE(tw.load(
        R"({ "format": 1, "objects": [ { "name": "Coin", "components": [ { "type": "AwardTrigger" } ] } ] })"));
    tw.step();
    tw.component<AwardTrigger>("/Coin").on_trigger_enter(kBus);
    EXPECT_FALSE(active("/Coin")) << "without a coin counter the award is only taken away";
}

TEST_F(LevelEndTest, MapToggleFollowsItsStateAndDelayStartCountsInRealTime) {
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Ui", "components": [ { "type": "hidemap" }, { "type": "DelayStart", "Countdown": "/Countdown" } ] },
        { "name": "Map", "tag": "map" }, { "name": "Countdown" } ] })"));
    tw.step();
    // DelayStart stops game time during the countdown, so its own three seconds must be counted in
    // real time. On game time it would never end.
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 0);
    tw.step_seconds(2.9);
    EXPECT_TRUE(active("/Countdown"));
    tw.step_seconds(0.2);
    EXPECT_FALSE(active("/Countdown"));
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 1);
    // These 1.6 s cover the map's 1.5 s wait by themselves, whether or not that wait moved during
    // the frozen countdown.
    tw.step_seconds(1.6);
    EXPECT_FALSE(active("/Map")) << "hidden 1.5 s after start";
    auto& toggle = tw.component<hidemap>("/Ui");
    toggle.hidemap1();
    EXPECT_TRUE(active("/Map"));
    toggle.hidemap1();
    EXPECT_FALSE(active("/Map"));
}

TEST_F(LevelEndTest, TheFailPanelSaysWhyTheLevelWasLost) {
    struct Case {
        // Pasted as it stands between the braces of the only component on "Ender", so it holds
        // JSON fields without braces of their own.
        const char* script;  // the failing object's component, ending a level on the panel "/Fail"
        std::function<void(TestWorld&)> act;
        FailCause cause;
        const char* panel = "Fail";  // "overtimer" waits active at zero scale, found by name
    };
    // The contact is copied into the returned function, so it stays valid when that function runs
    // later. Taking the first component works because "Ender" has just one.
    const auto touch = [](const Contact& c) {
        return [c](TestWorld& t) { t.at("/Ender").components().front()->on_trigger_enter(c); };
    };
    const Case cases[] = {
        {R"("type": "Failed", "LevelFailed": "/Fail")",
         [](TestWorld& t) { t.component<Failed>("/Ender").on_collision_enter(kBarrier); },
         FailCause::barrier},
        {R"("type": "EnemyCar", "LevelFailed": "/Fail")", touch(kSpot), FailCause::opponent},
        {R"("type": "gameover", "over1": "/Fail", "cause": 3)",
         [touch](TestWorld& t) {
             // The scene's cause number picks the text: 3 is water here and 4 is fall in the next
             // row. The zone waits a second before it ends the level, hence the 1.1 s step.
             touch(kBus)(t);
             t.step_seconds(1.1);
         },
         FailCause::water},
        {R"("type": "gameover", "over1": "/Fail", "cause": 4)",
         [touch](TestWorld& t) {
             touch(kBus)(t);
             t.step_seconds(1.1);
         },
         FailCause::fall},
        {R"("type": "Timer", "timeRemaining": 1, "LevelFailed": "/Fail")",
         [](TestWorld& t) { t.step_seconds(1.2); }, FailCause::time_out},
        {R"("type": "Coundowntimer", "totaltime": 0)", [](TestWorld& t) { t.step_seconds(2.2); },
         FailCause::time_out, "overtimer"},
        {R"("type": "blast", "gameOverPanel": "/Fail")",
         [](TestWorld& t) {
             // Unlike the other rows, this contact carries the real bus object and not null, and
             // the panel is checked only after 3.1 s.
             t.component<blast>("/Ender").on_trigger_enter({&t.at("/Bus"), "bus", 0});
             t.step_seconds(3.1);
         },
         FailCause::blast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        reset();
        // Going through string_view compares the characters; comparing two const char pointers
        // with == would compare addresses.
        const bool by_scale = std::string_view(c.panel) == "overtimer";
        // Doubled braces come out of fmt as single JSON braces. Slot 0 takes the component fields,
        // slot 1 the panel name, used in its reason path too, and slot 2 the way the panel is
        // hidden at first.
        ASSERT_TRUE(tw.load(fmt::format(R"({{ "format": 1, "objects": [
            {{ "name": "Ender", "components": [ {{ {0} }} ] }}, {{ "name": "Bus", "tag": "bus" }},
            {{ "name": "{1}", {2}, "components": [ {{ "type": "FailReason", "reason": "/{1}/Reason#Text" }} ],
              "children": [ {{ "name": "Reason", "components": [ {{ "type": "Text" }} ] }} ] }} ] }})",
                                        c.script, c.panel,
                                        by_scale ? R"("scale": [0, 0, 0])" : R"("active": false)")));
        tw.world().time().time_scale = 1;
        // Both references belong to the scene just loaded, so they are fetched again for each row
        // and not kept across loads.
        const platform::Object& panel = tw.at(fmt::format("/{}", c.panel));
        const auto& reason = tw.component<platform::ui::Text>(fmt::format("/{}/Reason", c.panel));
        tw.step();
        // An empty text after the first step shows that the reason is filled in by the failure,
        // even for the panel that is active from the start.
        EXPECT_EQ(reason.text, "");
        c.act(tw);
        EXPECT_TRUE(by_scale ? panel.transform().local_scale().x == 1 : panel.active_self());
        EXPECT_EQ(reason.text, fail_text(c.cause));
    }
}

}  // namespace
}  // namespace level
