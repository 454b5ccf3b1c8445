// The ad network driver: test mode, the requests the configuration switches on, ad-unit ids,
// backdrop sizes, the interstitial reload after its close, and the app-open ad on return.
#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_layout.hpp"
#include "support/log_capture.hpp"

namespace ads::test {
namespace {

using platform::test::LogCapture;

// One extra scene object holding a RemoteSetup. The tests pass a testingIdentifier that matches or
// misses the app's own identifier, which decides test mode.
json remote_setup(const std::string& identifier) {
    return json::array({{{"name", "Setup"},
                         {"components", {{{"type", "RemoteSetup"}, {"testingIdentifier", identifier}}}}}});
}

TEST_F(AdsFixture, TestModeUsesTheSampleIdsTheKeywordAndTheSimulatorDevice) {
    json cfg = default_config();
    cfg["appOpenAdTestId"] = "sample-app-open";  // read from its setting like every other test id
    // Passing the app's own identifier makes the two match, so both networks are expected in test
    // mode.
    start(startup_scene(cfg, remote_setup(tw.app().identity().identifier)));
    auto& primary = services->primary();
    EXPECT_TRUE(remote::RemoteSetup::Instance->priNetTestMode);
    EXPECT_TRUE(remote::RemoteSetup::Instance->vidnetTestMode);
    EXPECT_EQ(primary.request_configuration().test_device_ids, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(primary.last_request().keywords, std::vector<std::string>{"vidnet-prinet-sample"});
    EXPECT_EQ(driver().interstitialAd->unit(), config().prinetInterTestId);
    EXPECT_EQ(driver().rewardedAd->unit(), config().prinetRewardedTestId);
    // The small and large banners share the one banner test id, so the same value is expected
    // twice.
    EXPECT_EQ(driver().smallBanner->unit(), config().prinetBannerTestId);
    EXPECT_EQ(driver().largeBanner->unit(), config().prinetBannerTestId);
    ASSERT_TRUE(driver().appOpenAd);
    EXPECT_EQ(driver().appOpenAd->unit(), "sample-app-open");
    EXPECT_TRUE(services->secondary().test_mode());
}

// A foreign identifier leaves test mode off, so the configured ids are used. Spaces go from the
// middle as well as the ends: " my inter stitial " becomes "myinterstitial".
TEST_F(AdsFixture, OutsideTestModeTheOwnIdsAreUsedWithoutSpaces) {
    json cfg = default_config();
    cfg["interstitialID"] = " my inter stitial ";
    cfg["smallBannerID"] = "small banner";
    start(startup_scene(cfg, remote_setup("com.example.other")));
    EXPECT_FALSE(remote::RemoteSetup::Instance->priNetTestMode);
    EXPECT_TRUE(services->primary().last_request().keywords.empty());
    EXPECT_TRUE(services->primary().request_configuration().test_device_ids.empty());
    EXPECT_EQ(driver().interstitialAd->unit(), "myinterstitial");
    EXPECT_EQ(driver().smallBanner->unit(), "smallbanner");
    EXPECT_EQ(services->secondary().game_id(), "game");
}

TEST_F(AdsFixture, RequestsFollowTheSwitches) {
    json cfg = default_config();
    // Settings not named here keep their default_config() values, which is why a medium banner is
    // still expected below.
    for (const char* off :
         {"LoadingAdsOnOff", "FailAdsOnOff", "CompleteAdsOnOff", "PauseAdsOnOff", "SmallBannerAdsOnOff",
          "AdaptiveBannerAdsOnOff", "usingPrinetRewarded", "AppOpenAdsOnOff"})
        cfg[off] = false;
    start(cfg);
    EXPECT_FALSE(driver().interstitialAd) << "the exit switch alone requests no interstitial";
    EXPECT_FALSE(driver().rewardedAd);
    EXPECT_FALSE(driver().smallBanner);
    EXPECT_FALSE(driver().adaptiveBanner);
    EXPECT_FALSE(driver().appOpenAd);
    ASSERT_TRUE(driver().mediumBanner);
    EXPECT_FALSE(driver().mediumBanner->visible()) << "hidden until a banner screen shows it";
    // Loaded and visible are separate states: the flag is set although the banner is still hidden.
    EXPECT_TRUE(config().MediumBannerLoaded);
    EXPECT_TRUE(config().LargeBannerLoaded);
    EXPECT_FALSE(config().SmallBannerLoaded);
}

TEST_F(AdsFixture, BackdropsAreSizedFromTheDensityAndTheCanvasScale) {
    // Android's baseline density is 160 dpi, so 320 gives the d = 2 used below.
    tw.app().set_display_dpi(320);
    json scene = json::parse(startup_scene(default_config()));
    // A canvas of constant scale 2: d = 2, s = 2, so the small banner is (320, 50) canvas units.
    for (auto& o : scene["objects"]) {
        // The update goes to the object's first component, so it relies on the canvas being listed
        // first in the fixture's scene.
        if (o["name"] == "AdsStarter") o["components"][0].update({{"scale_mode", 0}, {"scale_factor", 2}});
    }
    start(scene.dump());
    auto size = [&](const char* path) { return tw.component<platform::ui::RectLayout>(path).size_delta(); };
    // The small backdrop is the banner plus a margin: 320 + 10 by 50 + 4 canvas units.
    EXPECT_EQ(size("/AdsStarter/BGS"), (platform::Vec2{330, 54}));
    EXPECT_EQ(size("/AdsStarter/BGM"), (platform::Vec2{340, 108}));
    EXPECT_EQ(size("/AdsStarter/BGL"), (platform::Vec2{320, 258}));
    EXPECT_EQ(driver().adaptiveBannerSize.y, 60);
}

TEST_F(AdsFixture, TheInterstitialIsReloadedAfterItsCloseHandlerHasReturned) {
    start();
    // Capturing begins after start(), so the first request is not counted and the single
    // "Requesting" line expected below is the reload.
    LogCapture log(platform::log::Level::info);
    const auto* first = driver().interstitialAd.get();
    std::shared_ptr<svc::InterstitialAd> during_close;
    // The handler is copied before it is replaced; the wrapper calls this copy, as calling through
    // events.closed would call the wrapper itself.
    auto closed = driver().interstitialAd->events.closed;
    driver().interstitialAd->events.closed = [&] {
        closed();
        during_close = driver().interstitialAd;  // still the ad whose event is running
    };
    driver().ShowInterstitialAd();
    tw.step_seconds(1.2);
    ASSERT_TRUE(during_close);
    EXPECT_EQ(during_close.get(), first);
    tw.step_seconds(0.5);
    // during_close still owns the first ad, so its address cannot have been reused and a different
    // pointer proves a new object.
    EXPECT_NE(driver().interstitialAd.get(), first);
    EXPECT_TRUE(driver().interstitialAd->is_loaded());
    EXPECT_EQ(log.count_containing("Interstitial ad Closed"), 1u);
    EXPECT_EQ(log.count_containing("Requesting Interstitial ad."), 1u);
}

TEST_F(AdsFixture, ReturningToTheForegroundShowsOneAppOpenAd) {
    start();
    ASSERT_TRUE(driver().IsAppOpenAdAvailable());
    LogCapture log(platform::log::Level::info);
    // Leaving and coming back makes one return; the frames stepped after it give the ad time to
    // open.
    tw.app().set_foreground(false);
    tw.app().set_foreground(true);
    tw.step(3);
    EXPECT_TRUE(driver().isShowingAppOpenAd);
    EXPECT_EQ(screen().full_screen()->kind, "app open");
    // The second return happens with the ad still on screen and must not open another.
    tw.app().set_foreground(false);
    tw.app().set_foreground(true);
    tw.step(3);
    EXPECT_EQ(log.count_containing("App Open ad opened."), 1u) << "not a second one";
    tw.step_seconds(1.5);
    EXPECT_FALSE(driver().isShowingAppOpenAd);
    // The app has gone to the background twice so far, hence two lines.
    EXPECT_EQ(log.count_containing("App State is Background"), 2u);
    ASSERT_TRUE(driver().IsAppOpenAdAvailable()) << "a new one was loaded";
    // One that is too old is neither shown nor replaced. The app lies suspended for five hours:
    // the frame after is clamped to a third of a second, but the ad's four hours are on the wall.
    tw.app().set_foreground(false);
    tw.clock().advance(5 * 3600.0);
    tw.step(1);
    // World time is still under an hour, so the expiry checked next cannot come from it; it comes
    // from the clock advanced above.
    EXPECT_LT(tw.world().time().real_time, 3600.0);
    EXPECT_FALSE(driver().IsAppOpenAdAvailable()) << "expired while the app was away";
    tw.app().set_foreground(true);
    tw.step(3);
    // The same kind of return opened an ad earlier; with an expired one the screen stays empty.
    EXPECT_FALSE(screen().showing());
}

}  // namespace
}  // namespace ads::test
