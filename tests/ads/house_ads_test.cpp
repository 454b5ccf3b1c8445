// House ads: weighted picks, picture downloads from a local server, slots and their store
// pages, the checked store address, and the game frozen behind a house interstitial.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/ad_stop_game.hpp"
#include "ads/inter_ad.hpp"
#include "ads/offline_ad_on_off_controller.hpp"
#include "ads/store_link.hpp"
#include "ads/three_d_ads_offline.hpp"
#include "ads_fixture.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "support/local_http_server.hpp"

namespace ads::test {
namespace {

using platform::test::LocalHttpServer;

// The weight is a share relative to the other games and not a percentage; a game with weight 1 on
// its own is picked each time.
json game(const std::string& name, double weight, const std::string& link, json pictures = json::array()) {
    return {
        {"gameName", name}, {"promotionFrequency", weight}, {"targetLink", link}, {"GameAdsData", pictures}};
}

// The kind is matched with a slot's whichAd: a picture of kind 0 fills a slot asking for 0, and
// kind 4 is the one the house interstitial asks for.
json picture(int kind, const std::string& address) {
    return {{"adType", kind}, {"downloadingAddress", address}};
}

// The address is relative to the content folder, which the fixture sets as the allowed folder for
// file addresses.
std::string shipped(const char* rel) {
    return std::string("file:ads/") + rel;
}

class HouseAdsTest : public AdsFixture {
protected:
    // The folder is set in the constructor because start hands the picture settings to the
    // services when it creates them.
    HouseAdsTest() { pictures.allowed_folder = BUSGAME_CONTENT_DIR; }
    void start_with(json dealer, json extra = json::array()) {
        start(startup_scene(default_config(), std::move(extra), 0, std::move(dealer)));
        // The dealer exists only after the scene has loaded, so seeding comes last. The fixed seed
        // makes the picks the same on every run.
        OfflineAdDealer::Instance->seed(11);
    }
    // This steps the world until the dealer reports that it is done. Finished covers failures as
    // well, so a true result says nothing about which pictures arrived.
    bool downloaded() {
        return tw.step_until([] { return OfflineAdDealer::Instance->downloads_finished(); });
    }
};

TEST_F(HouseAdsTest, GamesArePickedByWeightAndZeroOrNegativeWeightsNever) {
    start_with({{"cross_Promotion_Data",
                 {game("A", 20, "a.a"), game("B", 30, "b.b"), game("Z", 0, "z.z"), game("N", -40, "n.n"),
                  game("C", 50, "c.c")}}});
    auto& dealer = *OfflineAdDealer::Instance;
    EXPECT_EQ(dealer.GetRandomAd(), 0) << "before the weights are summed every pick is the first game";
    dealer.AccumulatedWeights();
    // Only positive weights count: 20 + 30 + 50 = 100. Adding the -40 as well would give 60.
    EXPECT_EQ(dealer.accumulatedFrequency, 100);
    // The running sum after the second game is 20 + 30 = 50. B therefore owns the stretch between
    // 20 and 50, which is 30 of the 100.
    EXPECT_EQ(dealer.cross_Promotion_Data[1].accumulatedChance, 50);
    int picks[5] = {};
    constexpr int kPicks = 10000;
    for (int i = 0; i < kPicks; ++i) ++picks[dealer.GetRandomAd()];
    // With 10000 picks a share of one half has a standard deviation of 0.005, so a tolerance of
    // 0.02 leaves four of them.
    EXPECT_NEAR(picks[0] / double(kPicks), 0.2, 0.02);
    EXPECT_NEAR(picks[1] / double(kPicks), 0.3, 0.02);
    EXPECT_NEAR(picks[4] / double(kPicks), 0.5, 0.02);
    // Games without a positive weight own no stretch of the sum, so their count has to be exactly
    // zero and gets no tolerance.
    EXPECT_EQ(picks[2], 0);
    EXPECT_EQ(picks[3], 0);
}

TEST_F(HouseAdsTest, PicturesDownloadOnceTheRemoteValuesAreInAndFailuresCountAsNotDownloaded) {
    pictures.limits.max_body_bytes = 32 * 1024;  // above every shipped picture, below big.png
    // Long enough for the good pictures on a busy machine; the slow one still runs out of it.
    pictures.limits.total_timeout_ms = 3000;
    // A real shipped picture is served, so the good download fails only if the download path
    // itself is broken.
    const std::string png = [] {
        std::ifstream in(std::string(BUSGAME_CONTENT_DIR) + "/ads/coachrally/icon.png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    LocalHttpServer server([&](httplib::Server& s, LocalHttpServer& self) {
        s.Get("/good.png",
              [&](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
        s.Get("/slow.png", [&](const httplib::Request&, httplib::Response& r) {
            // This handler blocks until release is called, which happens after the downloads have
            // finished, so the client can get out of this request only by its time limit.
            self.wait_released();
            r.set_content(png, "image/png");
        });
        s.Get("/big.png", [&](const httplib::Request&, httplib::Response& r) {
            // The 40000 added bytes alone exceed the limit of 32768, and the front of the body is
            // still a genuine picture, so size is what makes this one fail.
            r.set_content(png + std::string(40000, '\0'), "image/png");
        });
        s.Get("/page",
              [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
    });
    // The list order matters, since the expected values further down go by index: good, too slow,
    // too big, not a picture, no address, a file outside the allowed folder, and a shipped file.
    start_with(
        {{"cross_Promotion_Data",
          {game("A", 1, "a.a",
                {picture(0, server.url("/good.png")), picture(1, server.url("/slow.png")),
                 picture(2, server.url("/big.png")), picture(3, server.url("/page")), picture(3, ""),
                 picture(4, "file:///etc/hostname"), picture(4, shipped("coachrally/interstitial.png"))})}}});
    tw.step_seconds(1);
    EXPECT_FALSE(OfflineAdDealer::Instance->cross_Promotion_Data[0].GameAdsData[0].adLoaded)
        << "nothing before the remote values";
    remote::RemoteSetup::isValuesFetched = true;
    ASSERT_TRUE(downloaded());
    // The slow handler is still waiting, and letting it return allows the server to stop when it
    // goes out of scope.
    server.release();
    const auto& list = OfflineAdDealer::Instance->cross_Promotion_Data[0].GameAdsData;
    const bool expected[] = {true, false, false, false, false, false, true};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].adLoaded, expected[i]) << list[i].downloadingAddress;
        // The flag and the texture have to agree, so that code which trusts adLoaded does not meet
        // an empty picture.
        EXPECT_EQ(list[i].adTexture != nullptr, expected[i]) << list[i].downloadingAddress;
    }
    // The last entry is an interstitial picture that did load, and one of those is enough to raise
    // this flag even though the other entry of kind 4 failed.
    EXPECT_TRUE(config().if_Any_Cross_Promo_Inter_Loaded);
}

TEST_F(HouseAdsTest, ASlotShowsItsGamesPictureAndOpensItsStorePage) {
    json slots = json::array(
        {{{"name", "Icon"},
          {"components", {{{"type", "Image"}}, {{"type", "OfflineAdOnOffController"}, {"whichAd", 0}}}}},
         {{"name", "Tall"},
          {"components", {{{"type", "Image"}}, {{"type", "OfflineAdOnOffController"}, {"whichAd", 2}}}}}});
    // The only game has a picture of kind 0 and none of kind 2, so the first slot can be filled
    // and the second cannot.
    start_with({{"cross_Promotion_Data",
                 {game("Coach", 1, "org.busgame.coachrally", {picture(0, shipped("coachrally/icon.png"))})}}},
               slots);
    EXPECT_FALSE(tw.component<platform::ui::Image>("/Icon").enabled()) << "waiting for its picture";
    remote::RemoteSetup::isValuesFetched = true;
    ASSERT_TRUE(downloaded());
    // The slot takes over the finished picture in a later step of its own, so the world moves on
    // once after the download.
    tw.step();
    auto& icon = tw.component<platform::ui::Image>("/Icon");
    ASSERT_TRUE(icon.picture);
    EXPECT_EQ(icon.picture->width, 128);
    EXPECT_TRUE(icon.enabled());
    // The scene gives the slot no Button, so the one clicked here was added at run time.
    tw.component<platform::ui::Button>("/Icon").click();
    EXPECT_EQ(tw.app().last_opened_url(),
              std::string(kStoreAppPage) + "org.busgame.coachrally&referrer=utm_source=BusgameTeam");
    EXPECT_FALSE(tw.component<platform::ui::Image>("/Tall").enabled()) << "its game has no tall picture";
}

TEST_F(HouseAdsTest, StoreAddressesUseTheIdAsItStandsPercentEncoded) {
    // White space goes from the middle as well as from both ends, unlike in an id, where a space
    // is kept and encoded as %20.
    EXPECT_EQ(referrer_of(" Busgame\tTeam \n"), "BusgameTeam");
    const std::string page = kStoreAppPage;
    struct Case {
        const char* id;
        std::string expected;
    } cases[] = {
        {"org.busgame.ferry", page + "org.busgame.ferry&referrer=utm_source=My%20Company"},
        {"org busgame", page + "org%20busgame&referrer=utm_source=My%20Company"},
        // what could add a query member, a path or a command stays text inside the id
        {"org.busgame.ferry&x=1", page + "org.busgame.ferry%26x%3D1&referrer=utm_source=My%20Company"},
        {"org.busgame/../x;rm -rf",
         page + "org.busgame%2F..%2Fx%3Brm%20-rf&referrer=utm_source=My%20Company"},
    };
    for (const Case& c : cases) EXPECT_EQ(store_page(c.id, "My Company"), c.expected) << c.id;
    // With no usable id the result is empty, so a caller has to test it before opening anything.
    EXPECT_FALSE(store_page("", "r")) << "no id, nothing to open";
    EXPECT_FALSE(store_page(std::string(300, 'a'), "r")) << "no store id is that long";

    start_with(
        json::object(),
        json::array({{{"name", "Billboard"},
                      {"components", {{{"type", "Three_D_Ads_Offline"}, {"packageName", "bus game"}}}}}}));
    tw.component<Three_D_Ads_Offline>("/Billboard").on_pointer_click();  // a tap on its object
    EXPECT_EQ(tw.app().last_opened_url(), page + "bus%20game&referrer=utm_source=busgame");
    // TaskOnClick opens the id it is given and leaves the object's own packageName out of it.
    tw.component<Three_D_Ads_Offline>("/Billboard").TaskOnClick("org.busgame.cargoclimb");
    EXPECT_EQ(tw.app().last_opened_url(), page + "org.busgame.cargoclimb&referrer=utm_source=busgame");
}

TEST_F(HouseAdsTest, TheHouseInterstitialFreezesTheGameAndGivesBackWhatItFound) {
    start_with(json::object());
    auto& audio = *tw.world().services().audio;
    auto& inter = tw.at("/AdsStarter/InterAd");
    struct Case {
        float scale;
        bool paused;
    } cases[] = {{1, false}, {0, true}};  // a running game; a level that has ended, silent and frozen
    // The second case is the telling one: an ad that simply set the scale to 1 and resumed the
    // sound on closing would pass the first and fail here.
    for (const Case& c : cases) {
        tw.world().time().time_scale = c.scale;
        audio.set_paused(c.paused);
        // The view and its flag are both set, so the ad finds a banner showing and has one to
        // bring back.
        config().SmallBannerShowing = true;
        driver().smallBanner->show();
        inter.set_active(true);
        EXPECT_EQ(tw.world().time().time_scale, 0);
        inter.set_active(false);
        EXPECT_EQ(tw.world().time().time_scale, c.scale);
        EXPECT_EQ(audio.paused(), c.paused);
        EXPECT_TRUE(driver().smallBanner->visible()) << "the banner comes back";
    }
}

// The minimum memory for network ads: with 1 << 30 MB the device counts as low on memory, and
// the house ad, the only source then, is reached by the policy's low-memory path.
class HouseAdCloseTest : public HouseAdsTest, public ::testing::WithParamInterface<int> {};

TEST_P(HouseAdCloseTest, ClosingTheHouseAdOfACompletePanelLeavesTheEndedLevelFrozen) {
    json cfg = default_config();
    // The house ad is the only source in the order, so on a device with enough memory the ordinary
    // path reaches it too.
    cfg["CompleteAds"] = {2};
    json panel = json::array({{{"name", "LevelComplete"},
                               {"active", false},
                               {"components", {{{"type", "PanelAdsController"}, {"panelType", 3}}}}}});
    start(startup_scene(cfg, panel, GetParam()));
    // No picture is downloaded in this test, so the flag that makes the house ad eligible is set
    // by hand.
    config().if_Any_Cross_Promo_Inter_Loaded = true;
    // The finish script shows its panel, then silences and freezes the game, in one step.
    tw.at("/LevelComplete").set_active(true);
    // The hook ran while the scale was still 1, but the house ad opens in the next step's queued
    // work and so finds a scale of 0. That 0 is what closing must give back; remembering the scale
    // at the time of the hook would set the ended level running again.
    tw.world().time().time_scale = 0;
    tw.step();
    ASSERT_TRUE(house_ad_shown());
    tw.component<InterAd>("/AdsStarter/InterAd").Close();
    EXPECT_EQ(tw.world().time().time_scale, 0) << "the level stays ended";
}

// A minimum of 0 lets any machine pass, while 1 << 30 MB is 1073741824 MB, far beyond the memory
// of the devices this runs on.
INSTANTIATE_TEST_SUITE_P(EnoughAndLowMemory, HouseAdCloseTest, ::testing::Values(0, 1 << 30));

TEST_F(HouseAdsTest, ASlotStopsWaitingWhenItsEntryIsReplaced) {
    json slots = json::array(
        {{{"name", "Icon"},
          {"components", {{{"type", "Image"}}, {{"type", "OfflineAdOnOffController"}, {"whichAd", 0}}}}}});
    start_with({{"cross_Promotion_Data",
                 {game("Coach", 1, "org.busgame.coachrally", {picture(0, shipped("coachrally/icon.png"))})}}},
               slots);
    // A new catalogue replaces the entry the slot waits for.
    OfflineAdDealer::Instance->cross_Promotion_Data = {};
    // With the catalogue empty, the index the slot was waiting on is out of range, and these steps
    // prove that it is not read.
    tw.step(3);
    // The resize makes index 0 valid again but gives it a blank game with no pictures. A slot that
    // still held its old indices would go past the end of that empty list.
    OfflineAdDealer::Instance->cross_Promotion_Data.resize(1);
    tw.step(3);
    EXPECT_FALSE(tw.component<platform::ui::Image>("/Icon").enabled());
    EXPECT_FALSE(tw.component<platform::ui::Image>("/Icon").picture);
}

}  // namespace
}  // namespace ads::test
