// What the shipped levels give and take, played in the physics world on the fake clock: the
// first coin of every mode's first level, driven through, adds to the saved balance that the
// driving screen and then the garage show; an opponent left to drive reaches the spot first and
// loses the level; the bus in the water or off a raised road ends the level; Night Parking's
// bonus coin stops the bus and shows the bay through its finish camera; the race count-in
// holds the game once the engine is started; the large map shows at the start, hides, and its
// button brings it back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/scene_levels.hpp"
#include "gameplay_scene.hpp"
#include "level/award_trigger.hpp"
#include "level/fail_reason.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_dispatcher.hpp"

namespace content_test {
namespace {

using platform::Object;

constexpr const char* kLevelFailedPanel = "/Canvas/LevelFailed";

// A gameplay scene with physics and the UI dispatcher, its level n set up and the engine started
// (which in a race begins its three-second count-in).
class PlayedLevel {
public:
    bool start(const GameplayMode& mode, int n) {
        scene.tw.runtime().add_system(physics);
        scene.tw.runtime().add_system(ui);
        *mode.current_level = n;
        if (!scene.load(mode.scene)) return false;
        scene.tw.step_seconds(0.5);
        return static_cast<bool>(ui.press(scene.tw.world(), "/EngineCanvas/StartEngine"));
    }
    ~PlayedLevel() { scene.tw.world().shutdown(); }  // before the physics world goes

    platform::physics::VehicleController& bus() {
        return *scene.tw.world().find_with_tag("bus")->get_component<platform::physics::VehicleController>();
    }
    // Puts the bus, at rest, `lift` metres above the object at `path`.
    void place_bus_over(const std::string& path, float lift) {
        Object& bus_object = bus().object();
        bus_object.transform().set_position(scene.tw.at(path).transform().position() +
                                            platform::Vec3{0, lift, 0});
        if (auto* body = bus_object.get_component<platform::physics::RigidBody>()) body->set_velocity({});
    }
    bool shown(const char* path) { return scene.tw.at(path).active_in_hierarchy(); }
    const std::string& text(const char* path) { return scene.tw.component<platform::ui::Text>(path).text; }

    GameplayWorld scene;
    platform::physics::PhysicsWorld physics{scene.tw.world()};
    platform::ui::UiDispatcher ui;
};

class FirstCoinTest : public ::testing::TestWithParam<GameplayMode> {};

TEST_P(FirstCoinTest, DrivingThroughItAddsToTheBalanceTheGarageShows) {
    const GameplayMode& mode = GetParam();
    PlayedLevel level;
    level.scene.tw.store().set_int("Coins", 35);
    ASSERT_TRUE(level.start(mode, 1));
    EXPECT_EQ(level.text("/HudCanvas/Coins/Amount"), "35");
    const std::string coin = "/allLevels/L1/Coins/Coin1";
    const auto& award = level.scene.tw.component<level::AwardTrigger>(coin);
    ASSERT_EQ(award.itemType, level::AwardItem::CoinAward);
    const int value = award.awardScore;
    // Straight on along the first stretch, until the coin is taken (or 20 s have passed).
    level.bus().set_input({.throttle = 0.6f});
    for (int i = 0; i < 200 && level.shown(coin.c_str()); ++i) level.scene.tw.step_seconds(0.1);
    EXPECT_FALSE(level.shown(coin.c_str())) << "the bus never reached the first coin";
    EXPECT_EQ(level.scene.tw.store().get_int("Coins"), 35 + value);
    EXPECT_EQ(level.text("/HudCanvas/Coins/Amount"), std::to_string(35 + value));
    ASSERT_FALSE(level.scene.tw.sound().played().empty());
    EXPECT_EQ(level.scene.tw.sound().played().back().clip, "coin");

    ASSERT_TRUE(level.scene.load("busselection"));
    level.scene.tw.step();
    EXPECT_EQ(level.text("/Canvas/MainMenu/CoinBar/Amount"), std::to_string(35 + value));
}

INSTANTIATE_TEST_SUITE_P(EveryMode, FirstCoinTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

const GameplayMode& mode_of(const char* scene) {
    for (const GameplayMode& m : kModes) {
        if (std::string_view(m.scene) == scene) return m;
    }
    throw std::invalid_argument(scene);
}

TEST(LevelLosses, AnOpponentReachingTheSpotFirstLosesTheLevel) {
    for (const int n : {1, 10}) {
        SCOPED_TRACE("Multiplayer Parking level " + std::to_string(n));
        PlayedLevel level;
        ASSERT_TRUE(level.start(mode_of("parkingmood 1"), n));
        // The bus stays where it starts; the opponents drive to the spot.
        for (int i = 0; i < 240 && !level.shown(kLevelFailedPanel); ++i) level.scene.tw.step_seconds(0.5);
        ASSERT_TRUE(level.shown(kLevelFailedPanel)) << "no opponent reached the spot in two minutes";
        EXPECT_FALSE(level.shown("/Canvas/LevelComplete"));
        EXPECT_EQ(level.text("/Canvas/LevelFailed/Reason"), level::fail_text(level::FailCause::opponent));
        EXPECT_FLOAT_EQ(level.scene.tw.world().time().time_scale, 0);
    }
}

TEST(LevelLosses, TheBusInTheWaterOrOffARaisedRoadEndsTheLevel) {
    struct Case {
        const char* scene;
        int level;
        const char* over;  // what the bus is put over
        float lift;
        level::FailCause cause;
    };
    const Case cases[] = {
        {"scene 1", 4, "/allLevels/L4/Scenery/Lake/GameOverZone", 1.5f, level::FailCause::water},
        {"scene 1", 8, "/allLevels/L8/Scenery/River/GameOverZone", 1.5f, level::FailCause::water},
        // Off the deck, beside its start: the bus falls to the ground.
        {"parkingmood 3", 1, "/allLevels/L1/Scenery/GameOverZone", 3.0f, level::FailCause::fall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
        PlayedLevel level;
        ASSERT_TRUE(level.start(mode_of(c.scene), c.level));
        level.scene.tw.step_seconds(1);
        EXPECT_FALSE(level.shown(kLevelFailedPanel));
        level.place_bus_over(c.over, c.lift);
        for (int i = 0; i < 60 && !level.shown(kLevelFailedPanel); ++i) level.scene.tw.step_seconds(0.1);
        ASSERT_TRUE(level.shown(kLevelFailedPanel));
        EXPECT_EQ(level.text("/Canvas/LevelFailed/Reason"), level::fail_text(c.cause));
        EXPECT_FLOAT_EQ(level.scene.tw.world().time().time_scale, 0);
    }
}

TEST(LevelFinish, NightParkingsBonusCoinStopsTheBusAndShowsTheBay) {
    PlayedLevel level;
    level.scene.tw.store().set_int("Coins", 0);
    ASSERT_TRUE(level.start(mode_of("parkingmood 2"), 1));
    level.scene.tw.step_seconds(1);
    const auto content = app::SceneLevels(level.scene.tw.world()).read(1);
    ASSERT_TRUE(content);
    // Parked where a driver following the route stops, its front inside the bay's back.
    Object& bus = level.bus().object();
    const std::string spot = "/allLevels/L1/ParkingSpot";
    bus.transform().set_position_and_rotation(content->route.back() + platform::Vec3{0, 1.4f, 0},
                                              level.scene.tw.at(spot).transform().rotation());
    level.scene.tw.step_seconds(0.5);
    EXPECT_FALSE(level.shown((spot + "/BonusCoin").c_str()));
    EXPECT_EQ(level.scene.tw.store().get_int("Coins"), 50);
    EXPECT_TRUE(level.scene.tw.component<platform::render::Camera>(spot + "/FinishCam").enabled());
    EXPECT_TRUE(bus.get_component<platform::physics::RigidBody>()->is_kinematic()) << "the bus stops";
    EXPECT_TRUE(level.shown("/Canvas/Fade"));
    EXPECT_FALSE(level.shown("/HudCanvas/Guide"));
    level.scene.tw.step_seconds(2);
    EXPECT_FALSE(level.shown("/Canvas/Fade"));
    EXPECT_FALSE(level.shown("/Canvas/LevelComplete")) << "Night Parking's finish waits five seconds";
    level.scene.tw.step_seconds(3);
    EXPECT_TRUE(level.shown("/Canvas/LevelComplete"));
    EXPECT_FALSE(level.shown(kLevelFailedPanel));
}

TEST(LevelStart, StartingTheEngineForARaceHoldsEveryoneForThreeSeconds) {
    PlayedLevel level;
    ASSERT_TRUE(level.start(mode_of("parkingmood 1"), 2));
    level.scene.tw.step();
    const Object& rival = level.scene.tw.at("/allLevels/L2/Opponents/Opponent1");
    const platform::Vec3 at_press = rival.transform().position();
    const char* countdown = "/Canvas/RaceStart/Countdown";
    EXPECT_TRUE(level.shown(countdown));
    EXPECT_FLOAT_EQ(level.scene.tw.world().time().time_scale, 0);
    level.scene.tw.step_seconds(2.6);
    EXPECT_TRUE(level.shown(countdown));
    EXPECT_EQ(rival.transform().position(), at_press) << "an opponent set off during the count-in";
    EXPECT_FALSE(level.shown("/DrivingCanvas")) << "the controls come with the start";
    level.scene.tw.step_seconds(0.5);
    EXPECT_FALSE(level.shown(countdown));
    EXPECT_FLOAT_EQ(level.scene.tw.world().time().time_scale, 1);
    level.scene.tw.step_seconds(1);
    EXPECT_TRUE(level.shown("/DrivingCanvas"));
    EXPECT_GT((rival.transform().position() - at_press).length(), 1.0f);
}

TEST(LevelStart, TheLargeMapShowsAtTheStartAndComesBackWithItsButton) {
    for (const GameplayMode& mode : kModes) {
        SCOPED_TRACE(mode.scene);
        PlayedLevel level;
        ASSERT_TRUE(level.start(mode, 1));
        EXPECT_TRUE(level.shown("/HudCanvas/LevelMap"));
        level.scene.tw.step_seconds(2 + mode.count_in);  // hidden 1.5 s of game time after the start
        EXPECT_FALSE(level.shown("/HudCanvas/LevelMap"));
        EXPECT_TRUE(level.ui.press(level.scene.tw.world(), "/DrivingCanvas/MapButton"));
        level.scene.tw.step();
        EXPECT_TRUE(level.shown("/HudCanvas/LevelMap"));
        EXPECT_TRUE(level.ui.press(level.scene.tw.world(), "/DrivingCanvas/MapButton"));
        level.scene.tw.step();
        EXPECT_FALSE(level.shown("/HudCanvas/LevelMap"));
    }
}

}  // namespace
}  // namespace content_test
