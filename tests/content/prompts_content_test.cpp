// What the shipped scenes ask of the player besides driving, as a player meets it: the rate-us
// card of a level, the house-ad blimp over the home screen, the counter locks of the parking
// level panels and the hub's sound switch.
#include <gtest/gtest.h>

#include <string>

#include "ads/store_link.hpp"
#include "gameplay_scene.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/scene_picker.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_dispatcher.hpp"
#include "progress/home_handler.hpp"
#include "progress/scene_manager.hpp"

namespace content_test {
namespace {

using platform::Object;

constexpr int kRateUsLevel = 3;
constexpr const char* kCard = "/Canvas/RateUs";

// A scene of the game with physics and the UI, taps on the 3D scene included.
class PlayedScene {
public:
    PlayedScene() {
        game.tw.runtime().add_system(physics);
        game.tw.runtime().add_system(ui);
        ui.set_world_tap([this](platform::World& world, platform::Vec2 point) {
            platform::physics::tap_scene(world, point, ui.screen_size());
        });
    }
    bool shown(const char* path) { return game.tw.at(path).active_in_hierarchy(); }
    void press(const std::string& path) {
        const auto result = ui.press(game.tw.world(), path);
        ASSERT_TRUE(result) << result.reason;
        game.tw.step();
    }

    GameplayWorld game;
    platform::physics::PhysicsWorld physics{game.tw.world()};
    platform::ui::UiDispatcher ui;
};

class RateUsContentTest : public ::testing::TestWithParam<GameplayMode> {
protected:
    // Puts the bus (the active one) where `target` stands, at the bus's own height.
    void drive_bus_to(const Object& target) {
        Object& bus = *s.game.tw.world().find_with_tag("bus");
        platform::Vec3 at = target.transform().position();
        at.y = bus.transform().position().y;
        bus.transform().set_position(at);
    }
    void drive_bus_away() {
        Object& bus = *s.game.tw.world().find_with_tag("bus");
        bus.transform().set_position(s.game.tw.at("/allLevels/L3/ref3").transform().position());
    }

    PlayedScene s;
};

// 3 s after the bus enters the zone of level 3 the card shows; NOT NOW puts it away, driving in
// again brings it back, RATE opens the game's store page. The drive goes on meanwhile.
TEST_P(RateUsContentTest, TheCardShowsThreeSecondsAfterTheBusEntersAndItsButtonsWork) {
    const GameplayMode& mode = GetParam();
    *mode.current_level = kRateUsLevel;
    ASSERT_TRUE(s.game.load(mode.scene));
    s.game.tw.step_seconds(1);
    const Object& zone = s.game.tw.at("/allLevels/L3/RateUsZone");
    ASSERT_TRUE(zone.active_in_hierarchy()) << "the zone belongs to the level being played";
    EXPECT_FALSE(s.shown(kCard));

    drive_bus_to(zone);
    s.game.tw.step_seconds(2.8);
    EXPECT_FALSE(s.shown(kCard)) << "not before 3 s";
    s.game.tw.step_seconds(0.4);
    ASSERT_TRUE(s.shown(kCard));
    EXPECT_EQ(s.game.tw.world().time().time_scale, 1) << "the card does not stop the level";

    s.press("/Canvas/RateUs/Card/NotNow");
    EXPECT_FALSE(s.shown(kCard));
    drive_bus_away();
    s.game.tw.step_seconds(1);
    drive_bus_to(zone);
    s.game.tw.step_seconds(3.2);
    ASSERT_TRUE(s.shown(kCard)) << "entering again asks again";

    s.press("/Canvas/RateUs/Card/Rate");
    EXPECT_EQ(s.game.tw.app().last_opened_url(), progress::kThisGamePage);
    EXPECT_FALSE(s.shown(kCard));
}

// Only level 3 of a mode asks: other levels have no zone.
TEST_P(RateUsContentTest, OnlyTheThirdLevelHasAZone) {
    const GameplayMode& mode = GetParam();
    *mode.current_level = 1;
    ASSERT_TRUE(s.game.load(mode.scene));
    s.game.tw.step();
    for (int level = 1; level <= mode.levels; ++level) {
        const Object* zone =
            s.game.tw.world().find_path("/allLevels/L" + std::to_string(level) + "/RateUsZone");
        EXPECT_EQ(zone != nullptr, level == kRateUsLevel) << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RateUsContentTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

// A tap on the blimp over the home screen opens the store page of the game it promotes; a tap
// on the sky beside it opens nothing.
TEST(HouseAdContentTest, TappingTheBlimpOpensThePromotedGamesStorePage) {
    PlayedScene s;
    s.game.tw.store().set_int("Privacy", 1);  // consent given before
    ASSERT_TRUE(s.game.load("Home1"));
    s.game.tw.step_seconds(10);  // the consent gate's loading panel
    const auto& camera = s.game.tw.component<platform::render::Camera>("/ShowroomCamera");
    const platform::Vec2 screen = s.ui.screen_size();
    const platform::Vec3 seen =
        camera.world_to_viewport(s.game.tw.at("/HouseAdBlimp").transform().position(), screen.x / screen.y);
    ASSERT_GT(seen.z, 0) << "in front of the camera";
    const platform::Vec2 on_blimp{seen.x * screen.x, seen.y * screen.y};
    ASSERT_GT(on_blimp.x, 0);
    ASSERT_LT(on_blimp.x, screen.x);
    ASSERT_GT(on_blimp.y, 0);
    ASSERT_LT(on_blimp.y, screen.y);

    ASSERT_EQ(platform::physics::object_under(s.game.tw.world(), on_blimp, screen),
              &s.game.tw.at("/HouseAdBlimp"));

    const platform::Vec2 beside{on_blimp.x, on_blimp.y + 0.2f * screen.y};  // the sky above it
    s.ui.pointer_down(beside);
    s.ui.pointer_up(beside);
    s.game.tw.step();
    EXPECT_EQ(s.game.tw.app().last_opened_url(), "");

    s.ui.pointer_down(on_blimp);
    s.ui.pointer_up(on_blimp);
    s.game.tw.step();
    const auto page = ads::store_page("org.busgame.coachrally", s.game.tw.app().identity().product_name);
    ASSERT_TRUE(page);
    EXPECT_EQ(s.game.tw.app().last_opened_url(), *page);
}

// The first ten levels of City Parking and of Offroad Parking follow the mode's counter as well as
// their keys: a level shows once the level before it has been played (its cell is closed until
// then), and can be pressed once the level before it has been finished.
TEST(CounterLocksContentTest, TheFirstTenParkingLevelsShowByTheCounterAndOpenByTheirKeys) {
    struct Case {
        const char* what;
        const char* counter;
        int count;
        const char* key;  // the key that opens level 3, with its open text
        const char* open;
        const char* panel;
        bool shown, pressable;
    } cases[] = {
        {"City: not played yet", "unlocks", 0, "level3", "", "CityParkingMood", false, false},
        {"City: level 2 played, not finished", "unlocks", 3, "level3", "", "CityParkingMood", true, false},
        {"City: level 2 finished", "unlocks", 3, "level3", "unlocked", "CityParkingMood", true, true},
        {"City: a counter past the ten buttons", "unlocks", 15, "level3", "unlocked", "CityParkingMood", true,
         true},
        {"Offroad: level 2 played, not finished", "unlockss", 3, "levelss3", "", "OffroadCarParkingMood",
         true, false},
        {"Offroad: level 2 finished", "unlockss", 3, "levelss3", "unlockedd", "OffroadCarParkingMood", true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayedScene s;
        s.game.tw.store().set_int(c.counter, c.count);
        if (*c.open) s.game.tw.store().set_string(c.key, c.open);
        ASSERT_TRUE(s.game.load("selection_scene"));
        s.game.tw.step();
        const std::string level = std::string("/Canvas/") + c.panel + "/Level3";
        EXPECT_EQ(s.game.tw.at(level).active_self(), c.shown);
        EXPECT_EQ(s.game.tw.at(std::string("/Canvas/") + c.panel + "/Closed3").active_self(), !c.shown);
        EXPECT_EQ(s.game.tw.component<platform::ui::Button>(level).interactable(), c.pressable);
        EXPECT_EQ(s.game.tw.at(level + "/Lock").active_self(), !c.pressable);
        EXPECT_TRUE(s.game.tw.at(std::string("/Canvas/") + c.panel + "/Level1").active_self())
            << "level 1 is open";
    }
}

// The settings' sound switch mutes and unmutes the game, and shows the player's choice when the
// hub opens again.
TEST(SoundSwitchContentTest, TheSwitchMutesUnmutesAndShowsTheChoiceWhenTheHubOpensAgain) {
    PlayedScene s;
    ASSERT_TRUE(s.game.load("selection_scene"));
    s.game.tw.step();
    auto* audio = s.game.tw.world().services().audio;
    const auto sound = [&] { return &s.game.tw.component<platform::ui::Toggle>("/Canvas/Settings/Sound"); };
    s.press("/Canvas/MoodPanel/Settings");
    EXPECT_TRUE(sound()->is_on());
    s.press("/Canvas/Settings/Sound");
    EXPECT_FALSE(sound()->is_on());
    EXPECT_TRUE(progress::sceneManager::mute);
    EXPECT_FLOAT_EQ(audio->master_volume(), 0);
    EXPECT_FALSE(s.game.tw.component<platform::ui::Image>("/Canvas/Settings/Sound/Check/Tick").enabled())
        << "no tick while muted";

    ASSERT_TRUE(s.game.load("selection_scene"));
    s.game.tw.step();
    EXPECT_FALSE(sound()->is_on()) << "the hub shows the player's choice";
    s.press("/Canvas/MoodPanel/Settings");
    s.press("/Canvas/Settings/Sound");
    EXPECT_TRUE(sound()->is_on());
    EXPECT_FALSE(progress::sceneManager::mute);
    EXPECT_FLOAT_EQ(audio->master_volume(), 1);
}

// The garage's HOME goes home by way of the loading screen after it in the build list: 4 s the
// first time in a run, at once after that.
TEST(LoadingHopContentTest, TheGaragesHomePassesTheLoadingScreenOnItsWayHome) {
    PlayedScene s;
    const auto scene = [&] { return std::string(s.game.tw.world().active_scene_name()); };
    for (const double wait : {4.0, 0.0}) {
        SCOPED_TRACE(wait > 0 ? "first visit" : "second visit");
        ASSERT_TRUE(s.game.load("busselection"));
        s.game.tw.step();
        s.press("/Canvas/MainMenu/Home");
        s.game.tw.step();
        if (wait > 0) {
            EXPECT_EQ(scene(), "menuloading");
            s.game.tw.step_seconds(wait - 0.5);
            EXPECT_EQ(scene(), "menuloading");
        }
        s.game.tw.step_seconds(1);
        EXPECT_EQ(scene(), "Home1");
    }
}

}  // namespace
}  // namespace content_test
