// The start-up chain of RemoteSetup with the real services: dependency check, defaults, fetch,
// activation and the three records written in order, with the log lines of each outcome; a
// fetch that ends after the next scene is showing; documents and servers that fail.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "ads/ads_data_manager.hpp"
#include "ads/offline_ad_dealer.hpp"
#include "ads/register_types.hpp"
#include "game_statics.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/remote_config.hpp"
#include "platform/ui/register_types.hpp"
#include "remote/game_tunner.hpp"
#include "remote/register_types.hpp"
#include "remote/remote_setup.hpp"
#include "support/local_http_server.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace remote {
namespace {

using namespace std::chrono_literals;
using platform::services::RemoteConfig;
using platform::test::LocalHttpServer;
using platform::test::LogCapture;
using platform::test::TestWorld;

// The scene values differ from the remote ones below, so one look at each record tells which side
// won: 4 mode rows against 3, a frequency of 10 against 40, and PauseAdsOnOff true against false.
// The bar moves on after about 0.9 s, independently of the fetch.
constexpr const char* kStartup = R"({ "format": 1, "objects": [
  { "name": "GameTunner", "components": [ { "type": "GameTunner", "modeData": [
      { "modeName": "Night Parking", "modeUnlockLevels": 5 }, { "modeName": "Offroad Parking", "modeUnlockLevels": 5 },
      { "modeName": "Multiplayer Parking", "modeUnlockLevels": 5 }, { "modeName": "Challenging Mode", "modeUnlockLevels": 10 } ] } ] },
  { "name": "AdsDataManager", "components": [ { "type": "AdsDataManager", "PauseAdsOnOff": true, "FailAdsOnOff": true,
      "PauseAds": [0, 1], "interstitialID": "scene-inter" } ] },
  { "name": "OfflineAdDealer", "components": [ { "type": "OfflineAdDealer", "corssPrmotionFrequencyOnFail": 10 } ] },
  { "name": "Bar", "components": [ { "type": "Image" }, { "type": "Slider", "max_value": 100 } ] },
  { "name": "Setup", "components": [ { "type": "RemoteSetup", "isControllingLoadingAnimation": true,
      "loadingTime": 1, "loadingSlider": "/Bar#Slider" } ] } ] })";

// A remote document: each key maps to its text.
std::string document(const std::string& dealer, const std::string& tunner, const std::string& ads) {
    // Each record travels as a JSON text inside a JSON string. The dump escapes the inner quotes
    // and also a NUL byte, so even broken inner texts arrive unchanged while the outer document
    // stays valid.
    nlohmann::json doc = {{"offlineAdsDealer", dealer}, {"gameTunner", tunner}, {"adsDataManager", ads}};
    return doc.dump();
}

// adLoaded describes a download and is not a setting. It is included to show that the text
// overwrites such fields too.
const std::string kDealer = R"({"corssPrmotionFrequencyOnFail": 40, "cross_Promotion_Data": [
    {"gameName": "Ferry", "promotionFrequency": 2, "targetLink": "org.busgame.ferry",
     "GameAdsData": [{"adType": 4, "downloadingAddress": "https://promo.busgame.invalid/f.png", "adLoaded": true}]}]})";
const std::string kTunner = R"({"modeData": [
    {"modeName": "Night Parking", "isModeUnlocked": true, "modeUnlockLevels": 1},
    {"modeName": "Offroad Parking", "isModeUnlocked": false, "modeUnlockLevels": 2},
    {"modeName": "Multiplayer Parking", "isModeUnlocked": false, "modeUnlockLevels": 3}]})";
// FailAdsOnOff and interstitialID are left out on purpose: the scene's values for them must
// survive.
const std::string kAds = R"({"PauseAdsOnOff": false, "PauseAds": [2, 0], "SmallBannerShowing": true})";

// Fixture for a whole start-up with the real config and analytics services. A test calls start()
// with an address, waits with settle() until the chain has ended, and then reads the static
// instances of the records.
class RemoteStartupTest : public ::testing::Test {
protected:
    RemoteStartupTest() {
        game::reset_statics();
        platform::ui::register_types(tw.registry());
        register_types(tw.registry());
        ads::register_types(tw.registry());
        tw.add_scene("startup", kStartup);
        tw.add_scene("next", R"({ "format": 1, "objects": [] })");
        dir = std::filesystem::path(::testing::TempDir()) /
              ("startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // The world's plain pointers are cleared before the services are destroyed. The services were
    // built on the world's main thread queue and clock, so they must go while the world still
    // exists.
    ~RemoteStartupTest() override {
        tw.world().services().remote_config = nullptr;
        tw.world().services().analytics = nullptr;
        config.reset();
        analytics.reset();
        std::filesystem::remove_all(dir);
        game::reset_statics();
    }

    // Starts the game on the start-up scene with the services reading `url`.
    void start(const std::string& url) {
        platform::services::RemoteConfigSettings settings{.url = url};
        settings.limits.total_timeout_ms = 20000;
        config = std::make_unique<RemoteConfig>(tw.world().main_thread(), settings);
        analytics = std::make_unique<platform::services::Analytics>(
            tw.world().main_thread(), tw.clock(), platform::services::AnalyticsSettings{.data_dir = dir});
        tw.world().services().remote_config = config.get();
        tw.world().services().analytics = analytics.get();
        ASSERT_TRUE(tw.world().load_scene_now(*tw.world().scene_list().by_index(0)));
    }
    std::string file_url(const std::string& text) {
        const auto path = dir / "remote-config.json";
        // The stream is a temporary that closes at the end of this statement, so the text is
        // completely written before the address is handed out. Each call overwrites the same file.
        std::ofstream(path) << text;
        return "file://" + path.string();
    }
    // The chain has ended once one of four lines is logged: values loaded, fetch failed, fetch
    // cancelled or dependencies not resolved. A reworded log line would leave the tests waiting
    // here until step_until gives up.
    bool settled(const LogCapture& log) {
        return log.count_containing("Remote data loaded and ready") +
                   log.count_containing("Fetch encountered") + log.count_containing("Fetch canceled") +
                   log.count_containing("Could not resolve") >
               0;
    }
    // After the closing line three more frames run, so work queued for the following frames is
    // done before the checks. The comma expression only turns that step into `true`; if the wait
    // fails, it is skipped and the result is false.
    bool settle(const LogCapture& log) {
        return tw.step_until([&] { return settled(log); }) && (tw.step(3), true);
    }

    TestWorld tw;
    std::filesystem::path dir;
    std::unique_ptr<RemoteConfig> config;
    std::unique_ptr<platform::services::Analytics> analytics;
};

// The full successful path. The log gives the order of the stages, the three records show how a
// text is applied, and the setup's own fields show that both services were brought up.
TEST_F(RemoteStartupTest, FetchedDocumentOverwritesTheThreeRecordsInOrder) {
    LogCapture log(platform::log::Level::info);
    start(file_url(document(kDealer, kTunner, kAds)));
    ASSERT_TRUE(settle(log)) << log.joined();
    EXPECT_TRUE(RemoteSetup::isValuesFetched);
    // These are beginnings of lines, because the last one goes on with a fetch time that differs
    // on every run.
    const char* expected[] = {"Enabling data collection.",
                              "Set user properties.",
                              "RemoteConfig configured and ready!",
                              "Fetching data...",
                              "Fetch completed successfully!",
                              "LoadingData..",
                              "Remote data loaded and ready (last fetch time "};
    // Looks for the expected lines in order and lets others stand between them. `at` moves on only
    // when the next expected line appears, so a line that comes too early is not counted and the
    // total falls short.
    std::size_t at = 0;
    for (const auto& line : log.lines()) {
        if (at < std::size(expected) && line.text.starts_with(expected[at])) ++at;
    }
    EXPECT_EQ(at, std::size(expected)) << log.joined();

    // An array in the text replaces the scene's array as a whole: the scene had four rows and
    // three are left, with nothing kept from the fourth.
    const auto& rows = GameTunner::Instance->modeData;
    ASSERT_EQ(rows.size(), 3u) << "three entries replace the array";
    EXPECT_TRUE(rows[0].isModeUnlocked);
    EXPECT_EQ(rows[2].modeUnlockLevels, 3);
    const auto& dealer = *ads::OfflineAdDealer::Instance;
    EXPECT_FLOAT_EQ(dealer.corssPrmotionFrequencyOnFail, 40);
    ASSERT_EQ(dealer.cross_Promotion_Data.size(), 1u);
    EXPECT_EQ(dealer.cross_Promotion_Data[0].GameAdsData[0].adType, ads::Cross_Promo_Ad_Type::InterAd);
    EXPECT_TRUE(dealer.cross_Promotion_Data[0].GameAdsData[0].adLoaded)
        << "a runtime field in the text is overwritten like any other (no download ran here)";
    const auto& record = *ads::AdsDataManager::Instance;
    EXPECT_FALSE(record.PauseAdsOnOff);
    // The numbers 2 and 0 in the text become enum values in the same order, replacing the scene's
    // 0 and 1. The order matters, as the list is one of priorities.
    EXPECT_EQ(record.PauseAds,
              (std::vector<ads::AdsPriority>{ads::AdsPriority::CrossPromo, ads::AdsPriority::Prinet}));
    EXPECT_TRUE(record.FailAdsOnOff) << "absent keys keep the scene value";
    EXPECT_EQ(record.interstitialID, "scene-inter");
    EXPECT_TRUE(record.SmallBannerShowing) << "a runtime field in the text is overwritten like any other";

    auto& setup = *RemoteSetup::Instance;
    EXPECT_EQ(setup.dependencyStatus, platform::services::DependencyStatus::available);
    EXPECT_TRUE(setup.isBackendAnalyticsInitialized);
    EXPECT_TRUE(setup.isBackendRemoteInitialized);
    EXPECT_TRUE(analytics->collection_enabled());
    // The timeout is held in seconds, so half an hour is 1800.
    EXPECT_EQ(analytics->session_timeout(), 30 * 60);
    // The fetched document has no such key, so the answer comes from the defaults set before the
    // fetch. Fetching replaces only the values it brings.
    EXPECT_EQ(config->get_string("config_test_string"), "default local string");
}

// The records are written dealer first, then mode rows, then ads, and the first text that fails
// ends the sequence. A bad tunner text leaves the dealer at its new 40, while a bad dealer text
// also keeps a perfectly good tunner text from being applied.
TEST_F(RemoteStartupTest, TextsThatCannotBeAppliedStopTheLaterRecords) {
    struct Case {
        std::string tunner;
        std::string dealer;
        bool dealer_applied;
        std::size_t rows;
        bool fetched;
        const char* logged;
    };
    // An empty object is valid and changes nothing, so the four rows stay. 2147483648 is one more
    // than a 32-bit integer can hold, and adType 5 is one past the last enum value. The final text
    // has its length of 17 given explicitly, since a plain literal would end at the NUL.
    const Case cases[] = {
        {"{}", kDealer, true, 4, true, ""},
        {R"({"modeData": [{"modeUnlockLevels": 2147483648}]})", kDealer, true, 4, false,
         "remote value \"gameTunner\" not applied (gameTunner, field modeData[0].modeUnlockLevels: integer "
         "2147483648 out of range"},
        {R"({"modeData": [{"modeName": "A"}, {"isModeUnlocked": "yes"}]})", kDealer, true, 4, false,
         "field modeData[1].isModeUnlocked: expected true or false"},
        {kTunner, R"({"cross_Promotion_Data": [{"GameAdsData": [{"adType": 5}]}]})", false, 4, false,
         "field cross_Promotion_Data[0].GameAdsData[0].adType: integer 5 out of range [0, 4]"},
        {kTunner, "not json", false, 4, false, "remote value \"offlineAdsDealer\" not applied"},
        // A valid text followed by a NUL byte and garbage is no valid text either.
        {kTunner, kDealer + std::string(1, '\0') + "garbage", false, 4, false,
         "remote value \"offlineAdsDealer\" not applied (offlineAdsDealer: not valid JSON"},
        {std::string("{}\0{\"modeData\": 7", 17), kDealer, true, 4, false,
         "remote value \"gameTunner\" not applied (gameTunner: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Some texts contain a NUL byte; dumping them as JSON escapes it, so the trace is readable
        // and not cut short.
        SCOPED_TRACE(nlohmann::json(c.tunner + " / " + c.dealer).dump());
        LogCapture log(platform::log::Level::info);
        // The log and the statics are both fresh for each case, so a count of 1 means this case
        // alone and isValuesFetched cannot be left over from the first one.
        game::reset_statics();
        start(file_url(document(c.dealer, c.tunner, kAds)));
        ASSERT_TRUE(settle(log)) << log.joined();
        EXPECT_EQ(RemoteSetup::isValuesFetched, c.fetched);
        EXPECT_EQ(GameTunner::Instance->modeData.size(), c.rows);
        // In the case with a good first entry and a bad second one, row 0 must not have become
        // "A". A text is applied whole or not at all.
        EXPECT_EQ(GameTunner::Instance->modeData[0].modeName, "Night Parking");
        EXPECT_EQ(ads::OfflineAdDealer::Instance->corssPrmotionFrequencyOnFail,
                  c.dealer_applied ? 40.0f : 10.0f);
        // The scene has PauseAdsOnOff true and the remote text false, so it changes only in the
        // case where both earlier records went through.
        EXPECT_EQ(ads::AdsDataManager::Instance->PauseAdsOnOff, !c.fetched) << "the ad record comes last";
        if (*c.logged) {
            EXPECT_EQ(log.count_containing(c.logged), 1u) << log.joined();
        }
        // The next case starts afresh: a new game over the same harness.
        tw.world().shutdown();
    }
}

// The fetch and the loading bar run independently. The server holds its answer until the scene has
// changed, and the result must still reach the records, so RemoteSetup and the three records have
// to outlive the start-up scene.
TEST_F(RemoteStartupTest, AFetchEndingAfterTheNextSceneStillWritesTheRecords) {
    LogCapture log(platform::log::Level::info);
    LocalHttpServer server([](httplib::Server& s, LocalHttpServer& self) {
        s.Get("/config", [&self](const httplib::Request&, httplib::Response& r) {
            // Blocks the server's thread and not the test's, so frames go on being stepped while
            // the request is open.
            self.wait_released();
            r.set_content(document(kDealer, kTunner, kAds), "application/json");
        });
    });
    start(server.url("/config"));
    // The bar does not wait for the remote values: it moves on after about 0.9 s.
    ASSERT_TRUE(tw.step_until([&] { return tw.world().active_scene_name() == "next"; }));
    // Makes sure that the answer really was still outstanding at the scene change; without this
    // the test could pass with an early fetch.
    EXPECT_FALSE(RemoteSetup::isValuesFetched);
    ASSERT_TRUE(RemoteSetup::Instance) << "the bootstrap stays for the run";
    server.release();
    ASSERT_TRUE(settle(log)) << log.joined();
    EXPECT_TRUE(RemoteSetup::isValuesFetched);
    EXPECT_EQ(GameTunner::Instance->modeData.size(), 3u);
    EXPECT_FALSE(ads::AdsDataManager::Instance->PauseAdsOnOff);
    EXPECT_TRUE(RemoteSetup::Instance->isBackendRemoteInitialized);
}

// Whatever goes wrong with the fetch, the game goes on with the values laid out in the scene. The
// log tells the causes apart.
TEST_F(RemoteStartupTest, FailedFetchesKeepTheSceneValuesWithTheirLogLines) {
    LocalHttpServer server([](httplib::Server& s, LocalHttpServer&) {
        s.Get("/error", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
        // A 429 with Retry-After is reported as throttled with a time to wait for, whereas the
        // plain 503 has no known reason.
        s.Get("/busy", [](const httplib::Request&, httplib::Response& r) {
            r.status = 429;
            r.set_header("Retry-After", "60");
        });
        // The body breaks off after a key, so the request itself succeeds and it is the parsing
        // that fails.
        s.Get("/malformed", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("{\"gameTunner\": ", "text/plain");
        });
        // The document is valid JSON, because the 300 KiB of spaces come before the ad text inside
        // its string. Only its size makes it unacceptable.
        s.Get("/oversized", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(document(kDealer, kTunner, std::string(300 * 1024, ' ') + kAds),
                          "application/json");
        });
    });
    struct Case {
        std::string url;
        const char* first;
        const char* second;
    };
    // The closed port fails while connecting, before any answer. The ftp address is turned down
    // earlier still, by the dependency check, so it has a different first line. An empty second
    // text means that no further line is checked.
    const Case cases[] = {
        {server.url("/error"), "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {server.url("/oversized"), "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {server.url("/busy"), "Fetch encountered an error.", "Fetch throttled until "},
        {server.url("/malformed"), "Fetch encountered an error.", ""},
        {platform::test::closed_port_url("/config"), "Fetch encountered an error.",
         "Fetch failed for unknown reason"},
        {"ftp://127.0.0.1/config", "Could not resolve all Backend dependencies: unavailable_invalid", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log(platform::log::Level::info);
        game::reset_statics();
        start(c.url);
        ASSERT_TRUE(settle(log)) << log.joined();
        EXPECT_EQ(log.count_containing(c.first), 1u) << log.joined();
        if (*c.second) {
            EXPECT_EQ(log.count_containing(c.second), 1u) << log.joined();
        }
        // This line belongs to the writing of the records, so its absence shows that no failure
        // gets as far as touching them.
        EXPECT_EQ(log.count_containing("LoadingData.."), 0u);
        EXPECT_FALSE(RemoteSetup::isValuesFetched);
        EXPECT_EQ(GameTunner::Instance->modeData.size(), 4u);
        EXPECT_TRUE(ads::AdsDataManager::Instance->PauseAdsOnOff);
        // Ends this game before the loop resets the statics and puts new services in place, so
        // that nothing from the old world still uses the ones being replaced.
        tw.world().shutdown();
    }
}

// Runs the start-up scene twice in one game. The records and the setup of the first run stay in
// charge and the copies in the reloaded scene have to disappear.
TEST_F(RemoteStartupTest, RecordsHaveOneLiveInstanceAndServicesStartOncePerRun) {
    LogCapture log(platform::log::Level::info);
    start(file_url(document(kDealer, kTunner, kAds)));
    ASSERT_TRUE(settle(log));
    // Plain pointers are kept only to compare identity later: the same address means that the
    // first object was never replaced.
    ads::AdsDataManager* first = ads::AdsDataManager::Instance.get();
    RemoteSetup* setup = RemoteSetup::Instance.get();
    // The start-up scene again (as when consent is withdrawn): its copies of the records go,
    // its loading screen runs and moves on, and the services are not started a second time.
    tw.world().load_scene(0);
    ASSERT_TRUE(tw.step_until([&] { return tw.world().active_scene_name() == "next"; }));
    tw.step(3);
    EXPECT_EQ(ads::AdsDataManager::Instance.get(), first);
    EXPECT_EQ(RemoteSetup::Instance.get(), setup);
    std::vector<ads::AdsDataManager*> records;
    // Instance alone would not reveal a second record still living in the world, so the world is
    // searched for every object of the type.
    tw.world().find_objects_of_type(records);
    EXPECT_EQ(records.size(), 1u);
    // The log has been recording since before the first start, so a single line covers both
    // passes: the second one did not fetch again.
    EXPECT_EQ(log.count_containing("Fetching data..."), 1u);
}

}  // namespace
}  // namespace remote
