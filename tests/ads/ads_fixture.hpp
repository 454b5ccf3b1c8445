/*
 * Tests derive from the fixture here, call start once, and then drive the ad managers through
 * short accessors. Construction resets the game's statics and registers the component types, so
 * that scene text naming those types can be loaded afterwards. start builds the simulated services
 * first and loads the scene second, then steps the world so the networks have time to become
 * ready. The managers are found through static Instance pointers shared by the whole process,
 * which is why the statics are reset both before and after a test.
 */
#pragma once
// AdsFixture: a test world with the simulated ad networks (every request filled, every video
// watched unless a test says otherwise) and a start-up scene holding the long-lived ad managers,
// the ad canvas with its four banner backdrops and the house interstitial, built from an ad
// configuration given as JSON.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "ads/ads_controller.hpp"
#include "ads/ads_data_manager.hpp"
#include "ads/ads_starter.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "ads/register_types.hpp"
#include "ads/rewarded_video_manager.hpp"
#include "game_statics.hpp"
#include "garage/register_types.hpp"
#include "platform/services/ad_services.hpp"
#include "platform/ui/register_types.hpp"
#include "remote/register_types.hpp"
#include "remote/remote_setup.hpp"
#include "support/test_world.hpp"

namespace ads::test {

using nlohmann::json;
namespace svc = platform::services;

// Every switch on, every source order [Prinet, Vidnet, CrossPromo], ids without spaces.
inline json default_config() {
    // The order lists hold source numbers: 0 is the primary network, 1 the secondary one and 2 the
    // house ad, so {2, 0} asks for the house ad first and then the primary.
    // RewardedInterstitialAdsOnOff is the one switch left false. The object is returned by value,
    // so a test can change a key in its copy before building a scene from it.
    return {{"SmallBannerAdsOnOff", true},
            {"MediumBannerAdsOnOff", true},
            {"LargeBannerAdsOnOff", true},
            {"AdaptiveBannerAdsOnOff", true},
            {"smallBannerID", "small"},
            {"mediumBannerID", "medium"},
            {"largeBannerID", "large"},
            {"adaptiveBannerID", "adaptive"},
            {"interstitialID", "inter"},
            {"LoadingAdsOnOff", true},
            {"FailAdsOnOff", true},
            {"CompleteAdsOnOff", true},
            {"PauseAdsOnOff", true},
            {"ExitAdsOnOff", true},
            {"vidnetAppID", "game"},
            {"vidnetImageID", "image"},
            {"vidnetVideoID", "video"},
            {"vidnetRewardedID", "vidnet-rewarded"},
            {"LoadingAds", {0, 1, 2}},
            {"FailAds", {0, 1, 2}},
            {"CompleteAds", {0, 1, 2}},
            {"PauseAds", {0, 1, 2}},
            {"ExitAds", {0, 1, 2}},
            {"AppOpenAdsOnOff", true},
            {"AppOpenAdID", "app-open"},
            {"RewardedAdsOnOff", true},
            {"usingPrinetRewarded", true},
            {"RewardedInterstitialAdsOnOff", false},
            {"rewardedVideoID", "rewarded"},
            {"safetyMarginForSmallBanners", {{"x", 10}, {"y", 4}}},
            {"safetyMarginForLargeBanners", {{"x", 20}, {"y", 8}}}};
}

// A fill rate and a watch-to-end chance of 1 take luck out of the tests, and equal minimum and
// maximum load times make a load last exactly 0.1 s. Initialising and loading need about 0.2 s
// together, well inside the two seconds that start lets pass by default.
inline svc::AdNetworkBehaviour sure_behaviour() {
    svc::AdNetworkBehaviour b;
    b.initialise_seconds = 0.1;
    b.fill_rate = 1;
    b.load_seconds_min = b.load_seconds_max = 0.1;
    // Tests that wait for an ad to close count on this one second; the two-second lock test steps
    // 1.5 s and expects an empty screen.
    b.show_seconds = 1;
    b.watch_to_end = 1;
    b.skip_after_seconds = 0.3;
    // An hour is far beyond what these tests step through, so a loaded ad does not expire while
    // one is running.
    b.expiry_seconds = 3600;
    return b;
}

class AdsFixture : public ::testing::Test {
protected:
    // The statics are reset before anything else so that a manager left in an Instance pointer by
    // an earlier test is not taken for one of this world's.
    AdsFixture() {
        reset();
        platform::ui::register_types(tw.registry());
        ads::register_types(tw.registry());
        remote::register_types(tw.registry());
        garage::register_types(tw.registry());
        simulation.primary = sure_behaviour();
        simulation.secondary = sure_behaviour();
    }
    // The world goes down first, while the services its objects work with still exist. The
    // services were built on that world, so they are released next, before the member tw is
    // destroyed.
    ~AdsFixture() override {
        tw.world().shutdown();
        services.reset();
        reset();
    }
    static void reset() { game::reset_statics(); }

    // The start-up scene's ad objects; `extra` objects are added at the end.
    static std::string startup_scene(const json& config, json extra = json::array(), int minimum_memory = 0,
                                     json dealer = json::object()) {
        // A backdrop starts inactive, so a test that finds one active knows that the code under
        // test switched it on. The label is a child with its own layout because it is anchored
        // separately from the backdrop.
        auto backdrop = [](const char* name) {
            return json{{"name", name},
                        {"active", false},
                        {"components", {{{"type", "RectLayout"}}, {{"type", "Panel"}}}},
                        {"children",
                         {{{"name", "Label"},
                           {"components", {{{"type", "RectLayout"}}, {{"type", "Text"}, {"text", "AD"}}}}}}}};
        };
        // These paths must match the object names used further down. The part after # selects a
        // component on the object instead of the object itself.
        json starter = {{"type", "AdsStarter"},
                        {"BG_For_Small_Banner", "/AdsStarter/BGS"},
                        {"BG_For_Medium_Banner", "/AdsStarter/BGM"},
                        {"BG_For_Large_Banner", "/AdsStarter/BGL"},
                        {"BG_For_Adaptive_Banner", "/AdsStarter/BGA"},
                        {"InterAd", "/AdsStarter/InterAd"},
                        {"canvas", "/AdsStarter#Canvas"}};
        json inter = {{"name", "InterAd"},
                      {"active", false},
                      {"components", {{{"type", "Panel"}}, {{"type", "InterAd"}}, {{"type", "AdStopGame"}}}},
                      {"children",
                       {{{"name", "Picture"},
                         {"components",
                          {{{"type", "RectLayout"}},
                           {{"type", "Image"}},
                           {{"type", "OfflineAdOnOffController"}, {"whichAd", 4}}}}}}}};
        json dealer_component = {{"type", "OfflineAdDealer"}};
        // The caller's keys are merged over the bare component, so an empty object leaves the
        // dealer with its default values.
        dealer_component.update(dealer);
        json config_component = {{"type", "AdsDataManager"}};
        config_component.update(config);
        json objects = {
            {{"name", "AdsDataManager"}, {"components", {config_component}}},
            {{"name", "OfflineAdDealer"}, {"components", {dealer_component}}},
            {{"name", "AdsStarter"},
             {"components", {{{"type", "Canvas"}, {"reference_size", {1280, 720}}}, starter}},
             {"children", {backdrop("BGS"), backdrop("BGM"), backdrop("BGL"), backdrop("BGA"), inter}}},
            {{"name", "AdsController"}, {"components", {{{"type", "AdsController"}}}}},
            {{"name", "PerformanceManager"},
             {"components",
              {{{"type", "PerformanceManager"}, {"minimum_Memeory_Allowing_Ads", minimum_memory}}}}},
            {{"name", "RewardedVideoManager"}, {"components", {{{"type", "RewardedVideoManager"}}}}},
        };
        // Extra objects become further roots beside the managers, which is why tests address them
        // by paths such as "/Screen".
        for (auto& o : extra) objects.push_back(o);
        return json{{"format", 1}, {"objects", objects}}.dump();
    }

    // Starts the ad services and the scene, then lets the networks initialise and load.
    void start(const std::string& scene, double settle_seconds = 2) {
        services =
            std::make_unique<svc::AdServices>(tw.world(), tw.runtime(), &tw.app(), simulation, pictures);
        tw.add_scene("startup", scene);
        // The scene has to be added before this lookup, because the result of by_name is
        // dereferenced straight away.
        ASSERT_TRUE(tw.world().load_scene_now(*tw.world().scene_list().by_name("startup")));
        // Passing 0 here leaves the networks uninitialised, which the panel hook test needs.
        tw.step_seconds(settle_seconds);
    }
    void start(const json& config = default_config(), double settle_seconds = 2) {
        start(startup_scene(config), settle_seconds);
    }

    // The accessors dereference the Instance pointers, so they are usable only once start has
    // loaded the scene.
    AdsDataManager& config() { return *AdsDataManager::Instance; }
    AdsStarter& driver() { return *AdsStarter::Instance; }
    AdsController& policy() { return *AdsController::Instance; }
    svc::AdScreen& screen() { return services->screen(); }
    // The house ad comes at the next queued-work step: run that step's work first.
    bool house_ad_shown() {
        tw.world().main_thread().drain();
        return tw.at("/AdsStarter/InterAd").active_self();
    }
    // What is on the full screen: "primary", the secondary placement id, "house" or "".
    std::string on_screen() {
        // The house ad is an object in the scene and is unknown to the simulated ad screen, so it
        // needs a check of its own, made first.
        if (house_ad_shown()) return "house";
        if (!screen().showing()) return "";
        const auto& ad = *screen().full_screen();
        // The secondary network has separate video and image placements, so its unit is returned
        // to let a test tell which of them was chosen.
        return ad.network == "primary" ? "primary" : ad.unit;
    }

    // Members are destroyed in reverse order, so the world declared first outlives the services
    // that were built on it.
    platform::test::TestWorld tw;
    svc::AdSimulation simulation;
    svc::PictureDownloadSettings pictures;
    std::unique_ptr<svc::AdServices> services;
};

}  // namespace ads::test
