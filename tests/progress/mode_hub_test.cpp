// The mode hub family: carousel and vehicle locks, vehicle confirm, level launch timing,
// next level and replay, sound, and the mode locks from the tuning rows.
#include <gtest/gtest.h>

#include "level/levelndscript.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "progress/hub_members.hpp"
#include "progress/modes.hpp"
#include "progress/scene_manager.hpp"
#include "progress_fixture.hpp"
#include "remote/game_tunner.hpp"

namespace progress::test {
namespace {

// A hub with the carousel, the panels and five mode locks (record 4 reads the counter "unlock").
constexpr const char* kHub = R"({ "format": 1, "objects": [
  { "name": "Tuning", "components": [ { "type": "GameTunner", "modeData": [
      { "modeName": "City Parking", "isModeUnlocked": false, "modeUnlockLevels": 0 },
      { "modeName": "Night Parking", "isModeUnlocked": false, "modeUnlockLevels": 5 },
      { "modeName": "Offroad Parking", "isModeUnlocked": true, "modeUnlockLevels": 5 },
      { "modeName": "Multiplayer", "isModeUnlocked": false, "modeUnlockLevels": 2147483647 },
      { "modeName": "Passenger", "isModeUnlocked": false, "modeUnlockLevels": 10 } ] } ] },
  { "name": "Hub", "components": [ { "type": "sceneManager",
      "loading": "/Loading", "setting": "/Setting",
      "Player": "/V1", "Player1": "/V2", "Player2": "/V3", "Player3": "/V4", "Player4": "/V5", "Player5": "/V6",
      "ColorChange": ["/CC0", "/CC1"], "playerLock1": "/Lock1", "playerLock2": "/Lock2", "selectButton": "/Select",
      "MoodPanel": "/Mood", "ParkingMoodSelection": "/Parking", "CityParkingMood": "/City",
      "modeLocks": [
        { "lockCheck": "level", "lockCheck_MatchingString": "unlocked", "modeButton": "/M0#Button", "lockObj": "/M0/Lock", "lock_Text": "/M0/Label#Text" },
        { "lockCheck": "level", "lockCheck_MatchingString": "unlocked", "modeButton": "/M1#Button", "lockObj": "/M1/Lock", "lock_Text": "/M1/Label#Text" },
        { "lockCheck": "levelss", "lockCheck_MatchingString": "unlockedd", "modeButton": "/M2#Button", "lockObj": "/M2/Lock", "lock_Text": "/M2/Label#Text" },
        { "lockCheck": "levell", "lockCheck_MatchingString": "unlocked", "modeButton": "/M3#Button", "lockObj": "/M3/Lock", "lock_Text": "/M3/Label#Text" },
        { "lockCheck": "unlock", "modeButton": "/M4#Button", "lockObj": "/M4/Lock", "lock_Text": "/M4/Label#Text" },
        { "lockCheck": "level", "lockCheck_MatchingString": "unlocked", "modeButton": "/M5#Button", "lockObj": "/M5/Lock", "lock_Text": "/M5/Label#Text" }
      ] } ] },
  { "name": "Loading", "active": false }, { "name": "Setting", "active": false },
  { "name": "V1" }, { "name": "V2", "active": false }, { "name": "V3", "active": false },
  { "name": "V4", "active": false }, { "name": "V5", "active": false }, { "name": "V6", "active": false },
  { "name": "CC0" }, { "name": "CC1", "active": false },
  { "name": "Lock1", "active": false }, { "name": "Lock2", "active": false }, { "name": "Select" },
  { "name": "Mood", "active": false }, { "name": "Parking", "active": false }, { "name": "City", "active": false },
  { "name": "M0", "components": [ { "type": "Button", "interactable": false } ], "children": [ { "name": "Lock" }, { "name": "Label", "components": [ { "type": "Text" } ] } ] },
  { "name": "M1", "components": [ { "type": "Button", "interactable": false } ], "children": [ { "name": "Lock" }, { "name": "Label", "components": [ { "type": "Text" } ] } ] },
  { "name": "M2", "components": [ { "type": "Button", "interactable": false } ], "children": [ { "name": "Lock" }, { "name": "Label", "components": [ { "type": "Text" } ] } ] },
  { "name": "M3", "components": [ { "type": "Button", "interactable": false } ], "children": [ { "name": "Lock" }, { "name": "Label", "components": [ { "type": "Text" } ] } ] },
  { "name": "M4", "components": [ { "type": "Button", "interactable": false } ], "children": [ { "name": "Lock" }, { "name": "Label", "components": [ { "type": "Text" } ] } ] },
  { "name": "M5", "components": [ { "type": "Button", "interactable": false } ], "children": [ { "name": "Lock" }, { "name": "Label", "components": [ { "type": "Text" } ] } ] }
] })";

// A parking member in a gameplay scene.
std::string member_scene(const char* type) {
    // The type name is pasted between two pieces of text without escaping, so it must be a plain
    // registered type name. The member gets "loading" as its only field; a test that needs panels
    // or locks has to use kHub.
    return std::string(R"({ "format": 1, "objects": [ { "name": "Hub", "components": [ { "type": ")") + type +
           R"(", "loading": "/Loading" } ] }, { "name": "Loading", "active": false } ] })";
}

// Fixture for the hub members. It takes the reset statics and the world from ProgressTest and adds
// seven scenes with content, so a test can open a scene by name and drive the member found at
// "/Hub".
class ModeHubTest : public ProgressTest {
protected:
    // Gives content to the hub and six gameplay scenes, each with its own member type. build_list
    // walks the game's own build order and fills the remaining places with empty scenes, so every
    // scene keeps its real build index. ModeLockCheck depends on that index.
    void SetUp() override {
        build_list({{"selection_scene", kHub},
                    {"scene 1", member_scene("sceneManager")},
                    {"parkingmood", member_scene("sceneManager1")},
                    {"parkingmood 2", member_scene("sceneManager4")},
                    {"offroadparking", member_scene("sceneManager2")},
                    {"parkingmood 1", member_scene("sceneManager3")},
                    {"parkingmood 3", member_scene("sceneManager5")}});
    }
    // Loads the hub and runs one frame, so the tests look at it after its start-up checks. Values
    // the hub reads on start-up, such as "unlock" or "level1", must be in the store before this
    // call.
    void open_hub() {
        open("selection_scene");
        tw.step();
    }
    // The member is looked up afresh on every call. A reference kept across a scene load would
    // point at a member of the scene that has gone.
    sceneManager& hub() { return tw.component<sceneManager>("/Hub"); }
    // Reads whether mode i is open and at the same time checks that its button and its lock object
    // agree: a usable button needs a hidden lock, a dead button a shown one. "/M5" passes too,
    // because the scene lays it out with a dead button and a visible lock.
    bool mode_open(int i) {
        const std::string m = "/M" + std::to_string(i);
        auto& button = tw.component<platform::ui::Button>(m);
        EXPECT_EQ(button.interactable(), !active((m + "/Lock").c_str())) << m;
        return button.interactable();
    }
};

// Walks the carousel in both directions with nothing stored. It has four stops although the hub
// names six vehicles: Next from 4 gives 1 and Prev from 1 gives 4. Vehicles 3 and 4 depend on
// "Car1" and "Car2", and a locked one shows its lock object in place of the select button.
TEST_F(ModeHubTest, EmptyStoreShowsMoodPanelAndLocksVehiclesThreeAndFour) {
    open_hub();
    EXPECT_TRUE(active("/Mood"));
    EXPECT_EQ(tw.store().size(), 0u) << "no Car2 without passenger progress";
    hub().Next();  // 1 -> 2
    EXPECT_TRUE(active("/V2"));
    EXPECT_FALSE(active("/V1"));
    EXPECT_FALSE(active("/CC0"));
    EXPECT_TRUE(active("/CC1"));
    hub().Next();  // 2 -> 3, "Car1" absent: locked
    EXPECT_TRUE(active("/V3"));
    EXPECT_TRUE(active("/Lock1"));
    EXPECT_FALSE(active("/Select"));
    // Leaving a locked vehicle has to undo both changes, hiding the lock and bringing the select
    // button back. The colour object depends on the direction as well: vehicle 2 shows "/CC1" when
    // reached by Next from 1, but "/CC0" when reached by Prev from 3.
    hub().Prev();  // 3 -> 2
    EXPECT_TRUE(active("/V2"));
    EXPECT_TRUE(active("/CC0"));
    EXPECT_FALSE(active("/Lock1"));
    EXPECT_TRUE(active("/Select"));
    hub().Prev();  // 2 -> 1
    hub().Prev();  // 1 -> 4 wraps, "Car2" absent: locked
    EXPECT_TRUE(active("/V4"));
    EXPECT_TRUE(active("/Lock2"));
    EXPECT_FALSE(active("/Select"));
    hub().Next();  // 4 -> 1
    EXPECT_TRUE(active("/V1"));
    EXPECT_TRUE(active("/CC0"));
    EXPECT_FALSE(active("/CC1"));
}

// Passenger progress of exactly 2 makes the hub write "Car2" = 1 while it opens, and that key is
// what frees vehicle 4. Nobody calls LockCheck by hand here, so the write must come from opening
// the hub.
TEST_F(ModeHubTest, PassengerProgressTwoUnlocksTheFourthVehicle) {
    tw.store().set_int("unlock", 2);
    open_hub();
    EXPECT_EQ(tw.store().get_int("Car2"), 1);
    hub().Prev();  // 1 -> 4
    EXPECT_TRUE(active("/V4"));
    EXPECT_FALSE(active("/Lock2"));
    EXPECT_TRUE(active("/Select"));
}

// The unlock fires on the value 2 itself, not on 2 or more: with "unlock" at 3 no "Car2" is
// written. A "Car2" already in the store stays at 1 when the check runs again, so later progress
// does not lock the vehicle.
TEST_F(ModeHubTest, HigherPassengerProgressWritesNothingAndKeepsCar2) {
    tw.store().set_int("unlock", 3);
    open_hub();
    EXPECT_FALSE(tw.store().has_key("Car2"));
    tw.store().set_int("Car2", 1);
    hub().LockCheck();
    EXPECT_EQ(tw.store().get_int("Car2"), 1);
}

// Confirming stores the number of the vehicle object that is active, so Prev from 1 to 4 gives
// "Color" = 4. The value is there before the next frame, while the scene change needs the step
// that follows.
TEST_F(ModeHubTest, ConfirmWritesTheVehicleOnShowAndLoadsTheNextScene) {
    open_hub();
    hub().Prev();  // to vehicle 4
    hub().carrearchose();
    EXPECT_EQ(tw.store().get_int("Color"), 4);
    tw.step();
    EXPECT_EQ(tw.world().active_scene_name(), "selection_scene");
    // With no vehicle shown, "Color" is left alone.
    for (const char* v : {"/V1", "/V2", "/V3", "/V4", "/V5", "/V6"}) tw.at(v).set_active(false);
    // A value is put in first so that an unwanted write would show. With all six vehicles hidden
    // it must still be 2 afterwards.
    tw.store().set_int("Color", 2);
    hub().carrearchose();
    EXPECT_EQ(tw.store().get_int("Color"), 2);
}

// The launch has two parts. The static level and the loading panel change inside the call, while
// the scene load waits for two seconds of game time, which does not pass while the time scale is
// 0.
TEST_F(ModeHubTest, LevelLaunchSetsTheLevelAtOnceAndLoadsTwoGameSecondsLater) {
    open_hub();
    tw.world().time().time_scale = 0;  // launched while frozen: waits for the game to run
    hub().mission(7);
    EXPECT_EQ(sceneManager::level, 7);
    EXPECT_TRUE(active("/Loading"));
    tw.step_seconds(5);
    EXPECT_EQ(tw.world().active_scene_name(), "selection_scene");
    tw.world().time().time_scale = 1;
    // The two steps bracket the delay: after 1.9 s the hub is still showing, after 2.1 s in total
    // the level scene is. The five frozen seconds before must not count towards it.
    tw.step_seconds(1.9);
    EXPECT_EQ(tw.world().active_scene_name(), "selection_scene");
    tw.step_seconds(0.2);
    EXPECT_EQ(tw.world().active_scene_name(), "scene 1");
}

// This member takes levels 1 to 20, so 21 and 0 lie just outside on either side. A refused call
// leaves no trace: the level keeps its reset value 0, the loading panel stays hidden and no
// delayed load is left in the scheduler.
TEST_F(ModeHubTest, LevelOutsideTheMembersRangeDoesNothing) {
    open_hub();
    hub().mission(21);
    hub().mission(0);
    EXPECT_EQ(sceneManager::level, 0);
    EXPECT_FALSE(active("/Loading"));
    EXPECT_EQ(tw.world().scheduler().count(), 0u);
}

// One press of "next" and its result. next_variable points at the static level of the mode that is
// played afterwards; it is null where the hub is loaded and there is no level to check.
struct NextLevelCase {
    const char* scene;
    int level;           // current level before "next"
    const char* loaded;  // scene loaded by "next"
    std::int32_t* next_variable;
    int next_value;
};

// Below its last level a mode counts up and reloads its own scene, as with 5 to 6 in "scene 1". On
// the last level it starts the following mode at level 1: "scene 1" at 20 leads to "parkingmood"
// with levels = 1. The chain ends at "selection_scene", and "parkingmood 3" leads back to "scene
// 1".
TEST_F(ModeHubTest, NextLevelAdvancesOrMovesToTheNextMode) {
    const NextLevelCase cases[] = {
        {"scene 1", 5, "scene 1", &sceneManager::level, 6},
        {"scene 1", 20, "parkingmood", &sceneManager1::levels, 1},
        {"parkingmood", 36, "parkingmood 2", &sceneManager4::leveled, 1},
        {"parkingmood 2", 36, "offroadparking", &sceneManager2::levelss, 1},
        {"offroadparking", 10, "parkingmood 1", &sceneManager3::leveled, 1},
        {"parkingmood 1", 10, "selection_scene", nullptr, 0},
        {"parkingmood 3", 15, "scene 1", &sceneManager::level, 1},
        {"parkingmood 3", 14, "parkingmood 3", &sceneManager5::levels, 15},
    };
    for (const auto& c : cases) {
        // The fixture resets the statics once per test, not once per case. Without this, a level
        // left by an earlier case could satisfy a later check.
        reset_game_statics();
        open(c.scene);
        tw.step();
        // Each scene has a different member type, so the test works through the shared base. The
        // cast is unchecked and relies on the member being the first component on "/Hub";
        // member_scene must keep it that way.
        auto& member = static_cast<ModeHubMember&>(*tw.at("/Hub").components().front());
        *member.mode().current_level = c.level;
        // A nonzero count is planted because a finished level can leave enemies behind. It has to
        // be 0 as soon as sceneselection returns, before the scene changes, or the next level
        // would begin with the old count.
        level::levelndscript::totalenemy = 3;
        member.sceneselection();
        EXPECT_EQ(level::levelndscript::totalenemy, 0);
        tw.step();
        EXPECT_EQ(tw.world().active_scene_name(), c.loaded) << c.scene << " level " << c.level;
        if (c.next_variable) {
            EXPECT_EQ(*c.next_variable, c.next_value) << c.scene;
        }
    }
}

// Replay shares the clearing of totalenemy with "next" but leaves the level alone: 12 is still 12
// after the reload, so the new scene's member must not reset it on creation either.
TEST_F(ModeHubTest, ReplayReloadsTheSameLevel) {
    open("parkingmood");
    tw.step();
    sceneManager1::levels = 12;
    level::levelndscript::totalenemy = 2;
    tw.component<sceneManager1>("/Hub").playagain();
    tw.step();
    EXPECT_EQ(tw.world().active_scene_name(), "parkingmood");
    EXPECT_EQ(sceneManager1::levels, 12);
    EXPECT_EQ(level::levelndscript::totalenemy, 0);
}

// Muting has two parts, the master volume of the audio and the static flag. A member of another
// type starting in "parkingmood" puts the volume back to 1 but does not touch the flag, so the two
// may disagree after a scene change.
TEST_F(ModeHubTest, SoundOffMutesUntilAnotherMemberSceneStarts) {
    open_hub();
    hub().soundoff();
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);
    EXPECT_TRUE(sceneManager::mute);
    open("parkingmood");
    tw.step();
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1);
    EXPECT_TRUE(sceneManager::mute) << "the flag survives; only the volume is restored";
}

// No frame is stepped between the load and the check, so the time scale must be restored while the
// member is created. A game frozen by a pause would otherwise stay frozen in the next scene.
TEST_F(ModeHubTest, EveryMemberUnfreezesTheGameOnCreation) {
    tw.world().time().time_scale = 0;
    open("offroadparking");
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 1);
}

// Each lock record is paired by position with a tuning row. A mode opens if its row says so, or if
// the key made of lockCheck and modeUnlockLevels + 1 holds exactly the matching text. A row asking
// for 5 levels with the prefix "level" therefore reads "level6". The record on "unlock" compares a
// number instead.
TEST_F(ModeHubTest, ModeLocksFollowTuningRowsAndProgress) {
    tw.store().set_string("level1", "unlocked");    // record 0: level 0 + 1
    tw.store().set_string("level6", "unlockeded");  // record 1 wants "unlocked": closed
    tw.store().set_int("unlock", 10);               // record 4: must exceed 10
    open_hub();
    EXPECT_TRUE(mode_open(0));
    EXPECT_FALSE(mode_open(1));
    EXPECT_TRUE(mode_open(2)) << "unlocked by its row whatever is stored";
    EXPECT_FALSE(mode_open(3)) << "the largest level count cannot overflow into an open key";
    EXPECT_FALSE(mode_open(4));
    // The label is filled in from the row's count even for a mode that is open, as record 2 is
    // here.
    EXPECT_EQ(tw.component<platform::ui::Text>("/M2/Label").text,
              "UNLOCKED AFTER COMPLETING 5 LEVELS OF PREVIOUS MODE");
    EXPECT_FALSE(tw.component<platform::ui::Button>("/M5").interactable()) << "no row: left as laid out";
    EXPECT_TRUE(active("/M5/Lock"));
    EXPECT_EQ(tw.component<platform::ui::Text>("/M5/Label").text, "");

    // The counter must be greater than the row's 10: at 10 the mode was closed, at 11 it opens.
    // Calling the check again is enough, with no reload of the scene.
    tw.store().set_int("unlock", 11);
    hub().ModeLockCheck();
    EXPECT_TRUE(mode_open(4));
}

// Without a GameTunner there are no rows to pair with the locks, and the check has to leave
// buttons, locks and labels as laid out.
TEST_F(ModeHubTest, WithoutTuningRecordNoLockIsTouched) {
    std::string hub_without_tuning = kHub;
    // Cuts from the start of the "Tuning" object up to the start of "Hub". The comma between them
    // goes too, which keeps the JSON valid. Both searches depend on the exact spacing in kHub.
    const auto begin = hub_without_tuning.find(R"({ "name": "Tuning")");
    const auto end = hub_without_tuning.find(R"({ "name": "Hub")");
    hub_without_tuning.erase(begin, end - begin);
    tw.load(hub_without_tuning, "selection_scene");
    tw.step();
    // Confirms that the scene sits at the hub's build index. Otherwise the locks would be
    // untouched merely because the check does not run elsewhere, and the test would prove nothing
    // about the tuning.
    EXPECT_EQ(tw.world().active_scene_index(), 2);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(mode_open(i));
    EXPECT_EQ(tw.component<platform::ui::Text>("/M0/Label").text, "");
}

// The stored "level1" would open mode 0 in the hub, as the lock test shows. The button staying
// dead therefore comes from the build index alone.
TEST_F(ModeHubTest, ModeLockCheckRunsOnlyAtTheHubIndex) {
    tw.store().set_string("level1", "unlocked");
    tw.load(kHub, "mainmenu");  // the same content at another build index
    tw.step();
    EXPECT_FALSE(tw.component<platform::ui::Button>("/M0").interactable());
}

// Each panel call hides the panel before it and shows its own, so the order of calls matters. It
// begins from the mood panel, which the hub shows when the store is empty.
TEST_F(ModeHubTest, PanelSwitches) {
    open_hub();
    hub().ParkingMood1();
    EXPECT_FALSE(active("/Mood"));
    EXPECT_TRUE(active("/Parking"));
    hub().CityParking();
    EXPECT_FALSE(active("/Parking"));
    EXPECT_TRUE(active("/City"));
    hub().settings();
    EXPECT_TRUE(active("/Setting"));
    hub().backsettings();
    EXPECT_FALSE(active("/Setting"));
    hub().Passanger();  // objects the scene left out are skipped
}

}  // namespace
}  // namespace progress::test
