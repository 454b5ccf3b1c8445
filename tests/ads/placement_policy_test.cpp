// The placement policy: which source shows at each of the five moments, the two-second lock, the
// memory gate, the fail hook's house-ad chance, and the hooks on panels.
#include <gtest/gtest.h>

#include "ads/loading_ads.hpp"
#include "ads/panel_ads_controller.hpp"
#include "ads/performance_manager.hpp"
#include "ads_fixture.hpp"
#include "support/log_capture.hpp"

namespace ads::test {
namespace {

// The four booleans say which sources are ready, and order holds the source numbers in the
// sequence they are tried. fail_frequency is the house ad's chance in percent and matters to the
// fail hook only. An empty expected string means that nothing may show.
struct OrderCase {
    const char* name;
    PanelType hook;
    std::vector<int> order;
    bool primary, video, image, house;
    float fail_frequency;
    const char* expected;  // on_screen() after the hook
};

class SourceOrderTest : public AdsFixture, public ::testing::WithParamInterface<OrderCase> {};

void run_hook(AdsController& policy, PanelType hook) {
    switch (hook) {
        case PanelType::Exit:
            policy.ShowExitAds();
            break;
        case PanelType::Fail:
            policy.ShowFailAds();
            break;
        case PanelType::Pause:
            policy.ShowPauseAds();
            break;
        case PanelType::Complete:
            policy.ShowCompleteAds();
            break;
        case PanelType::Level_Loading:
            policy.ShowLevelLoadingAds();
            break;
        // The policy has no hook for this moment, so the case does nothing.
        case PanelType::Splash_Loading:
            break;
    }
}

TEST_P(SourceOrderTest, TheFirstReadySourceOfTheMomentsOrderShows) {
    const OrderCase& c = GetParam();
    json cfg = default_config();
    // All five moments get the same order, so the hook named in the case is all that selects
    // between them.
    for (const char* key : {"LoadingAds", "FailAds", "CompleteAds", "PauseAds", "ExitAds"})
        cfg[key] = c.order;
    start(startup_scene(cfg, json::array(), 0, {{"corssPrmotionFrequencyOnFail", c.fail_frequency}}));
    // Everything must be loaded at this point. Otherwise a source could be missing because it was
    // slow to load, and not because the case switches it off below.
    ASSERT_TRUE(config().vidnetVideoLoaded && config().vidnetInterLoaded &&
                driver().interstitialAd->is_loaded());
    // The primary's readiness is asked of the ad object itself, so it is destroyed, while the
    // other sources are switched by flags in the configuration.
    if (!c.primary) driver().interstitialAd->destroy();
    config().vidnetVideoLoaded = c.video;
    config().vidnetInterLoaded = c.image;
    config().if_Any_Cross_Promo_Inter_Loaded = c.house;
    policy().seed(5);
    run_hook(policy(), c.hook);
    EXPECT_EQ(on_screen(), c.expected);
    // The lock is taken only when something was shown. A hook that found nothing ready must leave
    // the next one free to try.
    EXPECT_EQ(policy().interstitial_Safety_Check, std::string(c.expected) != "");
}

// The fail cases use chances of 0 and 100, so the draw cannot tip the result. At 0 the house ad
// loses even though it is ready and alone in the order, and the secondary video steps in; at 100
// without a house ad, the order's next entry is tried. CompleteNothingReady has a house ad ready,
// but its order does not name that source.
INSTANTIATE_TEST_SUITE_P(
    Moments, SourceOrderTest,
    ::testing::Values(
        OrderCase{
            "LoadingPrimaryFirst", PanelType::Level_Loading, {0, 1}, true, true, true, false, 0, "primary"},
        OrderCase{"LoadingVideoWhenNoPrimary",
                  PanelType::Level_Loading,
                  {0, 1},
                  false,
                  true,
                  true,
                  false,
                  0,
                  "video"},
        OrderCase{"CompleteImageWhenNoVideo", PanelType::Complete, {1}, true, false, true, false, 0, "image"},
        OrderCase{"CompleteNothingReady", PanelType::Complete, {0, 1}, false, false, false, true, 0, ""},
        OrderCase{"CompleteEmptyOrder", PanelType::Complete, {}, true, true, true, true, 0, ""},
        OrderCase{"PauseHouseFirst", PanelType::Pause, {2, 0}, true, true, true, true, 0, "house"},
        OrderCase{
            "PausePrimaryWithoutHouse", PanelType::Pause, {2, 0}, true, true, true, false, 0, "primary"},
        OrderCase{"PauseNeverTheSecondary", PanelType::Pause, {2, 0}, false, true, true, false, 0, ""},
        OrderCase{"ExitHouse", PanelType::Exit, {2, 0}, true, true, true, true, 0, "house"},
        OrderCase{"FailAlwaysHouseAt100", PanelType::Fail, {2}, true, true, true, true, 100, "house"},
        OrderCase{
            "FailNextEntryWithoutHouse", PanelType::Fail, {2, 1}, false, true, true, false, 100, "video"},
        OrderCase{"FailNetworkAboveTheChance", PanelType::Fail, {2}, false, true, true, true, 0, "video"},
        OrderCase{"FailNothingAboveTheChance", PanelType::Fail, {2}, false, false, false, true, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, ASwitchedOffMomentShowsNothing) {
    json cfg = default_config();
    // Only the switch is changed. The exit order stays filled and the networks load as usual, so
    // the switch alone keeps the screen empty.
    cfg["ExitAdsOnOff"] = false;
    start(cfg);
    policy().ShowExitAds();
    EXPECT_EQ(on_screen(), "");
    EXPECT_FALSE(policy().interstitial_Safety_Check);
}

TEST_F(AdsFixture, TwoHooksWithinTwoSecondsShowOneInterstitial) {
    start();
    policy().ShowPauseAds();
    EXPECT_EQ(on_screen(), "primary");
    tw.step_seconds(1.5);  // the ad has closed (1 s) and the interstitial is loaded again
    ASSERT_EQ(on_screen(), "");
    // Being loaded again rules out a missing ad as the reason for the empty screen that follows,
    // which leaves the lock.
    ASSERT_TRUE(driver().interstitialAd->is_loaded());
    policy().ShowPauseAds();
    EXPECT_EQ(on_screen(), "") << "still locked";
    // 1.5 + 0.7 = 2.2 s have passed since the first hook, so the two-second lock has run out.
    tw.step_seconds(0.7);
    EXPECT_FALSE(policy().interstitial_Safety_Check);
    policy().ShowPauseAds();
    EXPECT_EQ(on_screen(), "primary");
}

TEST_F(AdsFixture, OnALowMemoryDeviceOnlyTheHouseAdShowsAndWithoutTheLock) {
    // A required minimum of 1 << 30 MB puts the machine running the test below the limit, so no
    // memory figure has to be faked.
    start(startup_scene(default_config(), json::array(), 1 << 30));
    const auto& memory = *PerformanceManager::Instance;
    EXPECT_EQ(static_cast<std::uint64_t>(memory.systemMemory), tw.app().total_memory_mb());
    // Comparing the two readings would also succeed if both were 0, so the value is checked to be
    // a real one.
    EXPECT_GT(memory.systemMemory, 0) << "read from the machine";
    EXPECT_FALSE(memory.Check_If_System_Can_Handle_An_Ad());
    policy().ShowLevelLoadingAds();
    EXPECT_EQ(on_screen(), "") << "networks are ready, but never on low memory";
    config().if_Any_Cross_Promo_Inter_Loaded = true;
    policy().ShowLevelLoadingAds();
    EXPECT_EQ(on_screen(), "house");
    EXPECT_FALSE(policy().interstitial_Safety_Check);
    // The ad is closed before the second hook; left open, it would satisfy the next check without
    // having been shown again.
    tw.at("/AdsStarter/InterAd").set_active(false);
    policy().ShowCompleteAds();
    EXPECT_EQ(on_screen(), "house") << "no lock: the next hook shows it again";
}

TEST_F(AdsFixture, ALowMemoryNoticeLetsGoOfTheMeshesNoRendererUses) {
    start();
    auto& library = tw.render().meshes;
    // This handle is held to the end of the test and stands in for a renderer. The results of the
    // next two requests are dropped at once, leaving the library as their only holder.
    auto drawn = library.get("box", {2, 1, 1});
    library.get("box", {3, 1, 1});  // asked for once, drawn by nothing any more
    library.get("sphere");
    // The two boxes differ in size and so count as separate meshes, which with the sphere makes
    // three.
    ASSERT_EQ(library.generated_count(), 3u);
    platform::test::LogCapture log(platform::log::Level::info);
    tw.app().notify_low_memory();
    EXPECT_EQ(library.generated_count(), 1u);
    // Asking again has to return the same mesh; an equal one made anew would mean that the held
    // one had been released.
    EXPECT_EQ(library.get("box", {2, 1, 1}), drawn) << "a mesh still drawn is kept";
    EXPECT_EQ(log.count_containing("low memory: unused assets released (2 meshes)"), 1u) << log.joined();
}

TEST_F(AdsFixture, WithoutTheMemoryGateTheHookLogsAndShowsNothing) {
    start();
    // The step after destroy lets the removal finish, so the hook finds no memory gate at all, as
    // opposed to one that refuses.
    tw.world().destroy(tw.at("/PerformanceManager"));
    tw.step();
    platform::test::LogCapture log(platform::log::Level::error);
    policy().ShowPauseAds();
    EXPECT_EQ(on_screen(), "");
    EXPECT_EQ(log.count_containing("PerformanceManager"), 1u) << log.joined();
}

TEST_F(AdsFixture, TheFailHookPrefersTheHouseAdAtItsChance) {
    start(startup_scene(default_config(), json::array(), 0, {{"corssPrmotionFrequencyOnFail", 30}}));
    driver().interstitialAd->destroy();
    // With the three network sources gone, a lost draw shows nothing, so the count of house ads
    // measures the chance alone.
    config().vidnetVideoLoaded = config().vidnetInterLoaded = false;
    config().if_Any_Cross_Promo_Inter_Loaded = true;
    policy().seed(2024);
    const std::vector<AdsPriority> order{AdsPriority::CrossPromo};
    int house = 0;
    constexpr int kFails = 2000;
    for (int i = 0; i < kFails; ++i) {
        policy().ShowInterstital(order, true, PanelType::Fail);
        if (house_ad_shown()) ++house;
        // Closing the ad and clearing the lock by hand make the rounds independent. Without this
        // the lock from one success would block the rounds after it, since no time passes in the
        // loop.
        tw.at("/AdsStarter/InterAd").set_active(false);
        policy().interstitial_Safety_Check = false;
    }
    // For 2000 draws at 0.30 the standard deviation is about 0.01, so 0.035 allows a little over
    // three of them.
    EXPECT_NEAR(house / double(kFails), 0.30, 0.035);
}

TEST_F(AdsFixture, TheFailHooksDrawIsOneDebugLineThatSaysWhatItIs) {
    start(startup_scene(default_config(), json::array(), 0, {{"corssPrmotionFrequencyOnFail", 30}}));
    config().if_Any_Cross_Promo_Inter_Loaded = true;
    // The capture takes in debug lines because the draw is logged at that level.
    platform::test::LogCapture log(platform::log::Level::debug);
    policy().ShowInterstital({AdsPriority::CrossPromo}, true, PanelType::Fail);
    std::vector<std::string> draws;
    for (const auto& line : log.lines()) {
        // A line counts as a bare number when a search for a character other than digits and dots
        // finds none. Text such as "27.5" fails here, while a sentence that contains a number
        // passes.
        EXPECT_FALSE(line.level == platform::log::Level::info &&
                     line.text.find_first_not_of("0123456789.") == std::string::npos)
            << "a bare number on the log: " << line.text;
        if (line.text.find("fail hook") != std::string::npos) draws.push_back(line.text);
    }
    ASSERT_EQ(draws.size(), 1u) << log.joined();
    EXPECT_NE(draws[0].find("against a chance of 30"), std::string::npos) << draws[0];
}

TEST_F(AdsFixture, PanelHooksAskOnlyOnceTheNetworkHasInitialised) {
    json panels = json::array({
        {{"name", "Complete"},
         {"active", false},
         {"components", {{{"type", "PanelAdsController"}, {"panelType", 3}}}}},
        {{"name", "Pause"},
         {"components", {{{"type", "PanelAdsController"}, {"panelType", 2}, {"showStatus", 1}}}}},
    });
    // A settling time of 0 returns before the networks have initialised, so the first panel opens
    // too early for an ad.
    start(startup_scene(default_config(), panels), 0);
    tw.at("/Complete").set_active(true);
    EXPECT_EQ(on_screen(), "") << "not initialised yet";
    // The first panel is closed before time passes, so the ad seen at the end can only come from
    // the other panel being disabled.
    tw.at("/Complete").set_active(false);
    tw.step_seconds(2);
    ASSERT_TRUE(AdsDataManager::isAdsInit);
    tw.at("/Pause").set_active(false);  // shows when disabled
    EXPECT_EQ(on_screen(), "primary");
}

TEST_F(AdsFixture, HideAllBannersHidesViewsAndBackdropsAndClearsTheFlags) {
    start();
    driver().smallBanner->show();
    driver().largeBanner->show();
    config().SmallBannerShowing = config().LargeBannerShowing = true;
    // The backdrop is activated directly because showing a banner through its view does not
    // involve the backdrop; the banner screen normally does both.
    tw.at("/AdsStarter/BGS").set_active(true);
    policy().HideAllBanners();
    EXPECT_FALSE(driver().smallBanner->visible());
    EXPECT_FALSE(driver().largeBanner->visible());
    EXPECT_FALSE(tw.at("/AdsStarter/BGS").active_self());
    EXPECT_FALSE(config().SmallBannerShowing || config().LargeBannerShowing);
}

TEST_F(AdsFixture, TheLoadingSceneHopsAfterFourSecondsOnceThenAtOnce) {
    tw.add_scene("first", R"({"format":1,"objects":[]})");
    tw.add_scene("menu", R"({"format":1,"objects":[]})");
    const char* hop = R"({"format":1,"objects":[{"name":"Hop","components":[{"type":"LoadingAds"}]}]})";
    // The first visit must still be on the loading scene after one step and leave within 4.1 s.
    // The second has to be in the menu after that single step, since the static checkLoading
    // outlives the scene and tells it that the wait has been done.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(tw.load(hop, "loading"));
        tw.step();
        EXPECT_EQ(tw.world().active_scene_name(), visit == 0 ? "loading" : "menu");
        tw.step_seconds(4.1);
        EXPECT_EQ(tw.world().active_scene_name(), "menu");
    }
    // Two visits leave the value at 1, so it marks that the wait has happened and does not count
    // the visits.
    EXPECT_EQ(LoadingAds::checkLoading, 1);
}

}  // namespace
}  // namespace ads::test
