// The whole game on the fake clock with the shipped content, as the headless run builds it: what
// the ads leave on a level's driving screen and what a full-screen ad does to a running level.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ads/ads_data_manager.hpp"
#include "ads/ads_starter.hpp"
#include "app/game.hpp"
#include "level/level_timer.hpp"
#include "platform/core/object.hpp"
#include "platform/services/ad_screen.hpp"
#include "platform/ui/rect_layout.hpp"
#include "progress/hub_members.hpp"

namespace app {
namespace {

// Plays the whole game on a fake clock to check which banners and backdrops a level's screen
// carries, and how a full-screen ad and the level under it share time and clicks. The constructor
// builds the game, launch() brings it to a level, and step() moves time on from there, so a test
// changes something, steps, and then looks. launch() comes before the checks because the objects
// they look up by path belong to the loaded level. Those lookups search the live world on each
// call, so they stay right across a scene reload.
class LevelAdsTest : public ::testing::Test {
protected:
    LevelAdsTest() {
        // The folder carries the test's name, so tests running side by side do not write into the
        // same one. Whatever an interrupted run left there is removed before the game is created.
        data_ = std::filesystem::temp_directory_path() /
                ("busgame-level-ads-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(data_);
        options_.headless = true;
        options_.data_dir = data_;
        options_.content_dir = BUSGAME_CONTENT_DIR;
        options_.seed = 7;
        options_.remote_config_url =
            "file://" +
            std::filesystem::absolute(options_.content_dir / "remote" / "remote-config.json").string();
        game_ = Game::create(options_, clock_);
    }
    ~LevelAdsTest() override {
        // The game is closed before its data folder is removed, so nothing it still writes while
        // closing is left behind.
        game_.reset();
        std::filesystem::remove_all(data_);
    }

    // Runs whole frames of a sixtieth of a second and drops the rest: step(0.5) is 30 frames,
    // step(0.05) is 3, and less than a sixtieth runs none. The clock moves before the frame, so
    // each frame finds its time already gone by.
    void step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            clock_.advance(1.0 / 60);
            game_->runtime().frame();
        }
    }
    // Launches a level as the hub does, from the home screen with the ad networks up.
    void launch(const char* scene, std::int32_t& current_level, int n) {
        // The start-up scene's loading bar leads to the home screen; the networks start meanwhile.
        for (int i = 0;
             i < 120 && (game_->world().active_scene_name() != "Home1" || !ads::AdsDataManager::isAdsInit);
             ++i)
            step(0.5);
        ASSERT_TRUE(ads::AdsDataManager::isAdsInit);
        // The reference leads to the level counter the caller names. It is set before the load, so
        // the scene starts with the number in place.
        current_level = n;
        game_->world().load_scene(scene);
        step(0.5);
        ASSERT_EQ(game_->world().active_scene_name(), scene);
    }
    platform::services::AdScreen& screen() { return game_->ads().screen(); }
    bool any_banner_visible() {
        const auto& b = screen().banners();
        return std::any_of(b.begin(), b.end(), [](const auto& banner) { return banner.visible; });
    }
    bool any_backdrop_shown() {
        const platform::Object* ads = game_->world().find_path("/AdsStarter");
        // Without the ads object there is no backdrop to show, which counts as none.
        if (!ads) return false;
        for (const platform::Object* child : ads->children()) {
            if (child->name().starts_with("BG_For_") && child->active_self()) return true;
        }
        return false;
    }
    // Throws instead of returning null, so a path that no longer exists fails the test with its
    // name rather than crashing it.
    platform::Object& at(const char* path) {
        platform::Object* o = game_->world().find_path(path);
        if (!o) throw std::logic_error(std::string("no object at ") + path);
        return *o;
    }

    std::filesystem::path data_;
    Options options_;
    platform::FakeClock clock_;
    std::unique_ptr<Game> game_;
};

TEST_F(LevelAdsTest, TheFailPanelsBannerGoesWhenReplayRestartsTheLevel) {
    ASSERT_TRUE(game_);
    launch("parkingmood", progress::sceneManager1::levels, 1);
    EXPECT_FALSE(any_banner_visible()) << "the driving screen shows no banners";
    // The panel is switched on directly, which spares the test from driving the bus into a
    // failure.
    at("/Canvas/LevelFailed").set_active(true);
    step(0.1);
    ASSERT_TRUE(any_banner_visible()) << "the fail panel shows its banner";
    ASSERT_TRUE(any_backdrop_shown());
    const auto pressed = game_->ui().press(game_->world(), "/Canvas/LevelFailed/Replay");
    ASSERT_TRUE(pressed) << pressed.reason;
    step(0.5);
    EXPECT_EQ(game_->world().active_scene_name(), "parkingmood");
    // A restarted level has the same scene name as before, so it is the closed panel that tells
    // the restart from a press that did nothing.
    EXPECT_FALSE(at("/Canvas/LevelFailed").active_self());
    EXPECT_FALSE(any_banner_visible()) << "the replayed level's driving screen shows no banner";
    EXPECT_FALSE(any_backdrop_shown());
}

TEST_F(LevelAdsTest, LevelClocksStandStillUnderAFullScreenAd) {
    ASSERT_TRUE(game_);
    launch("parkingmood 2", progress::sceneManager4::leveled, 1);
    const level::Timer* timer = level::Timer::Instance.get();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->timerIsRunning);
    step(1);
    // Both clocks are noted with no frame between here and the ad, so they can be compared for
    // equality while it is up.
    const float running = timer->timeRemaining;
    const double game_time = game_->world().time().time;
    bool closed = false;
    // The ad lasts 3 s on the ad screen's own clock. The 2.5 s stepped first lie wholly inside it;
    // the next 1.5 s cover its last 0.5 s and then 1 s of play, hence the drop of one second
    // checked at the end.
    screen().present({.network = "primary",
                      .kind = "interstitial",
                      .unit = "test",
                      .length = 3,
                      .leaves_at = screen().now() + 3},
                     [&](bool) { closed = true; });
    step(2.5);
    EXPECT_FLOAT_EQ(timer->timeRemaining, running) << "the level timer waits while the ad is up";
    EXPECT_DOUBLE_EQ(game_->world().time().time, game_time);
    // Stopping the clocks by setting the time scale to 0 would pass the two checks above; this one
    // rules that out.
    EXPECT_FLOAT_EQ(game_->world().time().time_scale, 1) << "the scripts' time scale is left alone";
    step(1.5);
    EXPECT_TRUE(closed);
    EXPECT_NEAR(timer->timeRemaining, running - 1.0f, 0.1f) << "and runs on once it has gone";
}

TEST_F(LevelAdsTest, AHouseAdOverThePausePanelTakesNoClickMeantForReplay) {
    ASSERT_TRUE(game_);
    launch("parkingmood", progress::sceneManager1::levels, 1);
    // The pictures download on a worker thread: give it wall time between frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop ends when a picture is in or when 20 s of real time are gone, and the assertion
    // after it tells the two apart. Each round plays a single frame.
    while (!ads::AdsDataManager::Instance->if_Any_Cross_Promo_Inter_Loaded &&
           std::chrono::steady_clock::now() < deadline) {
        step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(ads::AdsDataManager::Instance->if_Any_Cross_Promo_Inter_Loaded) << "a house ad picture is in";
    auto& ui = game_->ui();
    ASSERT_TRUE(ui.press(game_->world(), "/EngineCanvas/StartEngine"));
    step(1);
    ASSERT_TRUE(ui.press(game_->world(), "/DrivingCanvas/Pause"));
    // press() finds its button by path, but this test needs a click at a point, where whatever
    // lies on top gets it. The middle of Replay is that point: corners (100, 40) and (300, 80)
    // would give (200, 60).
    const platform::ui::Rect r = game_->world()
                                     .find_path("/Canvas/PausePanel/Replay")
                                     ->get_component<platform::ui::RectLayout>()
                                     ->screen_rect();
    const platform::Vec2 replay{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
    // The pause hook's house ad comes up as the player goes for REPLAY.
    ads::AdsStarter::Instance->InterAd->set_active(true);
    // Three frames put the ad on the screen but leave it too new to take a click.
    step(0.05);
    ui.click(replay);
    step(0.05);
    EXPECT_TRUE(game_->app().last_opened_url().empty()) << "opened " << game_->app().last_opened_url();
    EXPECT_EQ(game_->world().active_scene_name(), "parkingmood");
    // The early click has neither followed the ad's link nor closed the ad.
    EXPECT_TRUE(at("/AdsStarter/InterAd").active_self());
    // Once it has settled, the ad is the player's to press.
    step(0.5);
    // The same point again, 3 + 3 + 30 frames or 0.6 s after the ad came up. The link opening now
    // shows that the first click was turned down for its timing and not because it missed the ad.
    ui.click(replay);
    step(0.05);
    EXPECT_NE(game_->app().last_opened_url().find("id="), std::string::npos)
        << game_->app().last_opened_url();
}

}  // namespace
}  // namespace app
