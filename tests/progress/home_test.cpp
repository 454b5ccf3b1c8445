// Home screen, profile, the small scene-change scripts and the stand-alone level pickers.
#include <gtest/gtest.h>

#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "progress/game_manager.hpp"
#include "progress/home_handler.hpp"
#include "progress/level_manager.hpp"
#include "progress/level_select.hpp"
#include "progress/menu_handler.hpp"
#include "progress/progress_keys.hpp"
#include "progress/quality_setting.hpp"
#include "progress/would_you_like_to_rate_us.hpp"
#include "progress_fixture.hpp"

namespace progress::test {
namespace {

// HomeHandler and MenuHandler sit on the same object and share the home and info panels. The order
// of playerSprites and iconSprites matters, because the stored number is an index into them: "cat"
// is 2 and "fr" is 1. ChoiceCat and ChoiceFr are the pictures a player would press, and each
// carries the sprite to be picked. Flags, avatars and names come in pairs so that the tests can
// see both copies change.
constexpr const char* kHome = R"({ "format": 1, "objects": [
  { "name": "Home", "components": [ { "type": "HomeHandler", "btnSoundOff": "/Off", "btnSoundOn": "/On",
      "ExitPanel": "/Exit", "HomePanel": "/HomePanel", "PlayerInfoPanel": "/Info", "loadingPanel": "/Loading" },
    { "type": "MenuHandler", "HomePanel": "/HomePanel", "PlayerInfo": "/Info",
      "FlagIcon": ["/Flag1#Image", "/Flag2#Image"], "PlayerChangeIcon": ["/Avatar1#Image", "/Avatar2#Image"],
      "PlayerNameChnage": ["/Name1#Text", "/Name2#Text"], "playerNameValue": "/NameField#InputField",
      "playerSprites": ["boy", "girl", "cat"], "iconSprites": ["de", "fr", "jp"] } ] },
  { "name": "Off" }, { "name": "On" }, { "name": "Exit", "active": false }, { "name": "HomePanel" },
  { "name": "Info", "active": false }, { "name": "Loading", "active": false },
  { "name": "Flag1", "components": [ { "type": "Image" } ] }, { "name": "Flag2", "components": [ { "type": "Image" } ] },
  { "name": "Avatar1", "components": [ { "type": "Image" } ] }, { "name": "Avatar2", "components": [ { "type": "Image" } ] },
  { "name": "Name1", "components": [ { "type": "Text" } ] }, { "name": "Name2", "components": [ { "type": "Text" } ] },
  { "name": "NameField", "components": [ { "type": "InputField" } ] },
  { "name": "ChoiceCat", "components": [ { "type": "Image", "sprite": "cat" } ] },
  { "name": "ChoiceFr", "components": [ { "type": "Image", "sprite": "fr" } ] }
] })";

// Only Auto starts active, so showing Medium requires the script to hide one button and reveal
// another.
constexpr const char* kSettings = R"({ "format": 1, "objects": [
  { "name": "Quality", "components": [ { "type": "QualitySetting",
      "choices": ["/Quality/Auto", "/Quality/Low", "/Quality/Medium", "/Quality/High"] } ],
    "children": [ { "name": "Auto" }, { "name": "Low", "active": false }, { "name": "Medium", "active": false },
                  { "name": "High", "active": false } ] }
] })";

class QualitySettingTest : public ProgressTest {};

TEST_F(QualitySettingTest, EachPressStoresTheNextChoiceAndShowsItsButtonRoundAgain) {
    using platform::render::RenderQuality;
    // The choice has to be in the store before the scene opens, because the first check looks at
    // what the screen shows on starting.
    tw.store().set_int("Quality", 2);  // medium, chosen before
    build_list({{"selection_scene", kSettings}});
    open("selection_scene");
    tw.step();
    // Joins the names of the active buttons, so a single comparison also catches mistakes in the
    // others: two active buttons would give something like "AutoLow", and none gives an empty
    // string.
    const auto shown = [&] {
        std::string names;
        for (const char* n : {"Auto", "Low", "Medium", "High"}) {
            if (active((std::string("/Quality/") + n).c_str())) names += n;
        }
        return names;
    };
    EXPECT_EQ(shown(), "Medium") << "the stored choice's button";
    auto& setting = tw.component<QualitySetting>("/Quality");
    // The list continues from the stored medium: high comes next, then the cycle wraps to
    // automatic, low and back to medium. Automatic has no quality of its own and is read back as
    // nullopt.
    const struct {
        const char* button;
        std::optional<RenderQuality> stored;
    } kPresses[] = {{"High", RenderQuality::high},
                    {"Auto", std::nullopt},
                    {"Low", RenderQuality::low},
                    {"Medium", RenderQuality::medium}};
    for (const auto& press : kPresses) {
        // The store and the buttons are both checked straight after the call, with no step in
        // between, so next() must update them at once.
        setting.next();
        EXPECT_EQ(shown(), press.button);
        EXPECT_EQ(platform::render::stored_render_quality(tw.store()), press.stored) << press.button;
    }
    tw.store().set_int("Quality", 9);
    EXPECT_EQ(platform::render::stored_render_quality(tw.store()), std::nullopt)
        << "an unknown stored value reads as automatic";
}

class HomeTest : public ProgressTest {
protected:
    void SetUp() override { build_list({{"Home1", kHome}}); }
    // Tests that need stored values write them before calling this. Calling it a second time opens
    // the scene afresh, which is how a test checks that something survives in the store and not
    // just in the running scene.
    void open_home() {
        open("Home1");
        tw.step();
    }
    // The component is looked up on each call and not kept, because a test may open the scene
    // again and would then hold a reference into the old one.
    HomeHandler& home() { return tw.component<HomeHandler>("/Home"); }
    MenuHandler& menu() { return tw.component<MenuHandler>("/Home"); }
    std::string sprite(const char* path) { return tw.component<platform::ui::Image>(path).sprite; }
    std::string label(const char* path) { return tw.component<platform::ui::Text>(path).text; }
};

// With nothing stored, both image lists fall back to index 0, "boy" and "de". One check reads the
// second flag, so filling in just the first image of a pair would fail.
TEST_F(HomeTest, EmptyStoreMeansSoundOnDefaultNameAndFirstPictures) {
    open_home();
    EXPECT_TRUE(active("/On"));
    EXPECT_FALSE(active("/Off"));
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1);
    EXPECT_EQ(label("/Name1"), "PlayerName");
    EXPECT_EQ(label("/Name2"), "PlayerName");
    EXPECT_EQ(sprite("/Avatar1"), "boy");
    EXPECT_EQ(sprite("/Flag2"), "de");
}

TEST_F(HomeTest, StoredSoundOffAndSwitchingBack) {
    // The sound setting is stored as the text "True" or "False", not as a number.
    tw.store().set_string("SoundVal", "False");
    open_home();
    EXPECT_TRUE(active("/Off"));
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 0);
    home().SoundOff();  // the "sound is off" button switches it on
    EXPECT_EQ(tw.store().get_string("SoundVal"), "True");
    EXPECT_FLOAT_EQ(tw.audio().master_volume(), 1);
    EXPECT_TRUE(active("/On"));
    // The operations are named after the button that is showing, not after their result: pressing
    // the "on" button mutes the game and stores "False".
    home().SoundOn();
    EXPECT_EQ(tw.store().get_string("SoundVal"), "False");
}

TEST_F(HomeTest, TypingANameWritesEveryKeystrokeAndShowsItNextTime) {
    open_home();
    auto& field = tw.component<platform::ui::InputField>("/NameField");
    std::vector<std::string> written;
    for (const char* letter : {"A", "n", "a"}) {
        field.type(letter);
        // The store is read after each letter, which proves that the name is saved while typing
        // and not just when the edit ends.
        written.push_back(tw.store().get_string("PlayerName"));
    }
    EXPECT_EQ(written, (std::vector<std::string>{"A", "An", "Ana"}));
    EXPECT_EQ(label("/Name2"), "Ana");
    open_home();
    EXPECT_EQ(label("/Name1"), "Ana");
    // The earlier reference belongs to the scene that was replaced, so the field is fetched again.
    auto& new_field = tw.component<platform::ui::InputField>("/NameField");
    // The new field starts empty although "Ana" is stored: one letter and one backspace leave an
    // empty text, and that overwrites the name. A stored empty name is then shown as the default
    // "PlayerName" on the next opening.
    new_field.type("B");
    new_field.backspace();
    EXPECT_EQ(tw.store().get_string("PlayerName"), "");
    open_home();
    EXPECT_EQ(label("/Name1"), "PlayerName");
}

TEST_F(HomeTest, PickingAPictureChangesEveryImageAndStoresItsIndex) {
    open_home();
    // The argument is the object that was pressed. Its sprite "cat" goes to both avatars, and the
    // sprite's place in playerSprites, 2, is what gets stored.
    menu().PlayerIconChnagers(&tw.at("/ChoiceCat"));
    EXPECT_EQ(tw.store().get_int("PlayerIcon"), 2);
    EXPECT_EQ(sprite("/Avatar1"), "cat");
    EXPECT_EQ(sprite("/Avatar2"), "cat");
    menu().ChnageFlagImages(&tw.at("/ChoiceFr"));
    EXPECT_EQ(tw.store().get_int("FlagIcon"), 1);
    EXPECT_EQ(sprite("/Flag1"), "fr");
    menu().ChnageFlagImages(nullptr);  // nothing to copy: nothing happens
    EXPECT_EQ(tw.store().get_int("FlagIcon"), 1);
}

// Each list has three entries, so valid indexes are 0 to 2. The value 7 tests the upper bound and
// -2 the lower, and both fall back to index 0.
TEST_F(HomeTest, StoredIndexOutsideItsListShowsTheFirstPicture) {
    tw.store().set_int("PlayerIcon", 7);
    tw.store().set_int("FlagIcon", -2);
    open_home();
    EXPECT_EQ(sprite("/Avatar1"), "boy");
    EXPECT_EQ(sprite("/Flag1"), "de");
}

TEST_F(HomeTest, PlayShowsLoadingAndMovesOnFiveSecondsLater) {
    open_home();
    home().Play();
    EXPECT_FALSE(active("/HomePanel"));
    // Play() hides the home panel, and this separate call shows the loading panel and begins the
    // wait.
    home().LoadNextScene();
    EXPECT_TRUE(active("/Loading"));
    // The two steps add up to 4.9 and then 5.1 seconds, so the change has to fall close to the
    // five-second mark, neither early nor late.
    tw.step_seconds(4.9);
    EXPECT_EQ(tw.world().active_scene_name(), "Home1");
    tw.step_seconds(0.2);
    EXPECT_EQ(tw.world().active_scene_name(), "mainmenu");
}

TEST_F(HomeTest, ExitAsksFirstAndLinksAreOpened) {
    open_home();
    home().Exit();
    EXPECT_TRUE(active("/Exit"));
    // No() closes the question and leaves the game running; quitting is requested only when Yes()
    // is called at the end of the test.
    home().No();
    EXPECT_FALSE(active("/Exit"));
    EXPECT_FALSE(tw.app().quit_requested());
    home().Rate();
    EXPECT_EQ(tw.app().last_opened_url(), kThisGamePage);
    menu().MoreGames("https://example.org/more");
    EXPECT_EQ(tw.app().last_opened_url(), "https://example.org/more");
    // The text passed in names the reward, and it is stored as it is under "Reward".
    home().ShowAd("coins150");
    EXPECT_EQ(tw.store().get_string("Reward"), "coins150");
    home().Yes();
    EXPECT_TRUE(tw.app().quit_requested());
}

TEST_F(HomeTest, SmallSceneChangersAndFade) {
    // Replaces the list made in SetUp with an empty one. The three scenes below are loaded
    // directly from text, and a scene loaded this way without a name is called "test".
    build_list({});
    ASSERT_TRUE(tw.load(
        R"({ "format": 1, "objects": [ { "name": "L", "components": [ { "type": "loading" } ] } ] })"));
    // The scale is set to zero to imitate a paused game. The script must restore it to 1, and its
    // wait must still end between 4.9 and 5.2 seconds.
    tw.world().time().time_scale = 0;
    tw.step_seconds(4.9);
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 1) << "keeps the game running";
    EXPECT_EQ(tw.world().active_scene_name(), "test");
    tw.step_seconds(0.3);
    EXPECT_EQ(tw.world().active_scene_name(), "main_menu");

    ASSERT_TRUE(tw.load(
        R"({ "format": 1, "objects": [ { "name": "L", "components": [ { "type": "loadscreeen" } ] } ] })"));
    tw.step(2);
    EXPECT_EQ(tw.world().active_scene_name(), "playarea 2");

    ASSERT_TRUE(tw.load(
        R"({ "format": 1, "objects": [ { "name": "G", "components": [ { "type": "GameManager", "Fade": "/Fade" } ] },
                                                        { "name": "Fade", "active": false } ] })"));
    // Fading() shows the object at once and hides it again by itself, within 2.1 seconds.
    tw.component<GameManager>("/G").Fading();
    EXPECT_TRUE(active("/Fade"));
    tw.step_seconds(2.1);
    EXPECT_FALSE(active("/Fade"));
}

TEST_F(HomeTest, RateUsPanelFollowsPlayersIntoTheTrigger) {
    ASSERT_TRUE(tw.load(
        R"({ "format": 1, "objects": [ { "name": "T", "components": [ { "type": "wouldYouLikeToRateUS", "RateUs": "/Rate" } ] },
                                                        { "name": "Rate" } ] })"));
    tw.step();
    // The scene leaves the panel active, so it is the script that hides it during the first step.
    EXPECT_FALSE(active("/Rate"));
    auto& rate = tw.component<wouldYouLikeToRateUS>("/T");
    // The text in the argument decides: "bus" does nothing even after four seconds, while
    // "OtherPlayerCar" brings up the panel between 2.9 and 3.1 seconds later.
    rate.on_trigger_enter({nullptr, "bus", 0});
    tw.step_seconds(4);
    EXPECT_FALSE(active("/Rate"));
    rate.on_trigger_enter({nullptr, "OtherPlayerCar", 0});
    tw.step_seconds(2.9);
    EXPECT_FALSE(active("/Rate"));
    tw.step_seconds(0.2);
    EXPECT_TRUE(active("/Rate"));
}

// Lvl11 points to the same marker as Lvl7 on purpose of the check: if level 11 were placed, the
// bus would land on M7 and the comparison would notice. The bus starts at (1, 1, 1), away from the
// marker, so an unmoved bus cannot pass for a placed one.
constexpr const char* kGamePlay = R"({ "format": 1, "objects": [
  { "name": "Setup", "components": [ { "type": "LevelPosition", "Player": "/Bus",
      "Lvl7": "/Markers/M7", "Level7": "/Levels/L7", "Lvl11": "/Markers/M7", "Level11": "/Levels/L11" } ] },
  { "name": "Bus", "position": [1, 1, 1] },
  { "name": "Markers", "children": [ { "name": "M7", "position": [50, 2, -30], "euler": [0, 90, 0] } ] },
  { "name": "Levels", "children": [ { "name": "L7", "active": false }, { "name": "L11", "active": false } ] } ] })";

// LevelManager has to stay first in the component list, because the test takes the first component
// of Picker as the one to call.
constexpr const char* kPicker = R"({ "format": 1, "objects": [
  { "name": "Picker", "components": [ { "type": "LevelManager", "Loading": "/Loading" }, { "type": "LevelSelect" } ] },
  { "name": "Loading", "active": false } ] })";

TEST_F(HomeTest, TwelveLevelPickerPlacesTheVehicleForLevelsOneToTen) {
    build_list({{"GamePlay", kGamePlay}, {"mainmenu", kPicker}});
    struct Case {
        const char* op;
        int level;
        bool placed;
    };
    for (const Case& c : {Case{"Level7", 7, true}, Case{"Level11", 11, false}}) {
        open("mainmenu");
        auto& picker = *tw.at("/Picker").components().front();
        // The operation is found by name and invoked without arguments, the way an event binding
        // in a scene names it, so this also checks that the name is registered.
        picker.type().find_operation(c.op)->invoke(picker, {});
        EXPECT_EQ(tw.store().get_int("Levels"), c.level);
        // The chosen level is kept twice, in the store under "Levels" and in the static Levelnum,
        // and both must agree.
        EXPECT_EQ(LevelManager::Levelnum, c.level);
        EXPECT_TRUE(active("/Loading"));
        tw.step(2);
        ASSERT_EQ(tw.world().active_scene_name(), "GamePlay");
        const auto p = tw.at("/Bus").transform().position();
        // The position is compared with the marker and the result with the expected flag, so one
        // line covers both cases: level 7 must match, level 11 must not.
        EXPECT_EQ(p == (platform::Vec3{50, 2, -30}), c.placed) << c.op;
        EXPECT_EQ(active("/Levels/L7"), c.placed);
        EXPECT_FALSE(active("/Levels/L11"));
    }
    EXPECT_NE(platform::type_info_of<LevelManager>().find_operation("level1"), nullptr) << "lower case 1..3";
    EXPECT_EQ(platform::type_info_of<LevelManager>().find_operation("Level1"), nullptr);
}

TEST_F(HomeTest, TenLevelPickerWritesAndTheLayoutPlacesTheBusOnce) {
    std::string objects, cylinders, scene_objects;
    // Builds twenty objects O1..O20 and C1..C20 together with the two path lists that refer to
    // them. The path lists need a comma before each entry but the first, whereas the scene objects
    // always follow the bus and so always start with one.
    for (int i = 1; i <= 20; ++i) {
        const std::string k = std::to_string(i);
        objects += (i > 1 ? "," : "") + std::string("\"/O") + k + "\"";
        cylinders += (i > 1 ? "," : "") + std::string("\"/C") + k + "\"";
        scene_objects += R"(, { "name": "O)" + k + R"(" }, { "name": "C)" + k + "\" }";
    }
    const std::string level_scene =
        R"({ "format": 1, "objects": [ { "name": "Layout", "components": [ { "type": "ActiveDe", "Bus": "/Bus", "Objects": [)" +
        objects + R"(], "Cylinders": [)" + cylinders + R"(] } ] }, { "name": "Bus" })" + scene_objects +
        "] }";
    build_list({{"mainmenu", kPicker}, {"playarea 2", level_scene}});
    open("mainmenu");
    // This picker writes "Level", a different key from the "Levels" that LevelManager writes.
    tw.component<LevelSelect>("/Picker").pick(3);
    EXPECT_EQ(tw.store().get_int("Level"), 3);
    tw.step();
    EXPECT_EQ(tw.world().active_scene_name(), "mainmenu") << "the picker itself does not change the scene";

    // Level 0 means nothing is chosen. The layout then hides all twenty objects, which the scene
    // leaves active, and the bus stays at the origin.
    tw.store().set_int("Level", 0);
    open("playarea 2");
    tw.step(3);
    for (int i = 1; i <= 20; ++i) EXPECT_FALSE(active(("/O" + std::to_string(i)).c_str()));
    EXPECT_EQ(tw.at("/Bus").transform().position(), (platform::Vec3{}));
    // The level changes while the scene is already running, and a single step is enough to place
    // the bus: with level 0 the layout had not yet used up its one placement.
    tw.store().set_int("Level", 8);
    tw.step();
    const auto p = tw.at("/Bus").transform().position();
    EXPECT_NEAR(p.x, 389.7f, 1e-3);
    EXPECT_NEAR(p.y, 47.9f, 1e-3);
    EXPECT_NEAR(p.z, 469, 1e-3);
    const auto heading = tw.at("/Bus").transform().forward();
    // Turns the forward direction into degrees around the vertical axis, where 0 looks along +z
    // and 90 along +x. Comparing the angle avoids depending on how the rotation is stored.
    EXPECT_NEAR(std::atan2(heading.x, heading.z) * 180 / 3.14159265f, -119.3f, 1e-2);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(active(("/O" + std::to_string(i)).c_str()), i == 8) << i;
    EXPECT_TRUE(active("/C8"));
    // The bus was already placed for level 8, so a later change of the number must not switch on
    // O2.
    tw.store().set_int("Level", 2);
    tw.step();
    EXPECT_FALSE(active("/O2")) << "placed once per scene load";
}

}  // namespace
}  // namespace progress::test
