// Level events: the mode name and level number by the scene being played, the event by the
// component's level state, one event per enable; and the bootstrap's diagnostic events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game_statics.hpp"
#include "platform/services/analytics.hpp"
#include "progress/hub_members.hpp"
#include "progress/scene_manager.hpp"
#include "remote/level_analytics.hpp"
#include "remote/register_types.hpp"
#include "remote/remote_setup.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace remote {
namespace {

using nlohmann::json;
using platform::test::TestWorld;

// Fixture with a real Analytics service that writes to a folder of its own. The tests read the
// events back from the file, so they check what was written and not merely what was called.
class LevelAnalyticsTest : public ::testing::Test {
protected:
    LevelAnalyticsTest() {
        game::reset_statics();
        register_types(tw.registry());
        // The folder carries the test's name, so tests running side by side do not write to the
        // same file. It is emptied first, because events left by an interrupted run would upset
        // the counts.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("level-analytics-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        analytics = std::make_unique<platform::services::Analytics>(
            tw.world().main_thread(), tw.clock(), platform::services::AnalyticsSettings{.data_dir = dir});
        // The scenes built by play() contain no RemoteSetup to switch collection on during
        // start-up, so the fixture does it.
        analytics->set_collection_enabled(true);
        tw.world().services().analytics = analytics.get();
    }
    // The world holds only a plain pointer to the service, so that is cleared before the service
    // is destroyed. The service goes before its folder is removed, as it may still have the file
    // open.
    ~LevelAnalyticsTest() override {
        tw.world().services().analytics = nullptr;
        analytics.reset();
        std::filesystem::remove_all(dir);
        game::reset_statics();
    }
    // Loads the scene named `scene` holding one Level_Analytics per state given, each on its own object.
    void play(const std::string& scene, const std::string& states) {
        std::string objects;
        int n = 0;
        for (char s : states) {
            if (n) objects += ",";
            objects += R"({ "name": "Moment)" + std::to_string(n++) +
                       R"(", "components": [ { "type": "Level_Analytics", "levelState": )" +
                       std::string(1, s) + " } ] }";
        }
        tw.add_scene(scene, R"({ "format": 1, "objects": [ )" + objects + " ] }");
        ASSERT_TRUE(tw.world().load_scene_now(*tw.world().scene_list().by_name(scene)));
    }
    // The level events written so far (without session markers).
    std::vector<json> events() {
        std::vector<json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line);
            j["raw"] = line;
            if (j["event"] != "session_start") out.push_back(j);
        }
        return out;
    }

    TestWorld tw;
    std::filesystem::path dir;
    std::unique_ptr<platform::services::Analytics> analytics;
};

// The scene decides which mode's level is reported. In "scene 1" the name changes between levels
// 10 and 11. "selection_scene" and "parkingmood 3" report level 0 and an empty name, even though a
// level has been set just before.
TEST_F(LevelAnalyticsTest, ModeAndLevelComeFromTheScenePlayed) {
    struct Case {
        const char* scene;
        void (*set_level)();
        std::int64_t level;
        const char* name;
    };
    const Case cases[] = {
        {"scene 1", [] { progress::sceneManager::level = 11; }, 11, "Challenging Mode"},
        {"scene 1", [] { progress::sceneManager::level = 10; }, 10, "Offroad Passenger"},
        {"parkingmood", [] { progress::sceneManager1::levels = 5; }, 5, "City Parking"},
        {"parkingmood 2", [] { progress::sceneManager4::leveled = 36; }, 36, "Night Parking"},
        {"offroadparking", [] { progress::sceneManager2::levelss = 2; }, 2, "Offroad Parking"},
        {"parkingmood 1", [] { progress::sceneManager3::leveled = 9; }, 9, "Multiplayer Parking"},
        {"selection_scene", [] { progress::sceneManager1::levels = 5; }, 0, ""},
        {"parkingmood 3", [] { progress::sceneManager5::levels = 5; }, 0, ""},
    };
    // The file and the statics both carry over from case to case. Each case must add exactly one
    // event, and levels left by earlier modes are still set, so an event taking the wrong mode's
    // level would be caught.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        c.set_level();
        play(c.scene, "1");
        const auto e = events();
        ASSERT_EQ(e.size(), ++seen) << c.name;
        EXPECT_EQ(e.back()["event"], "level_start") << c.name;
        EXPECT_EQ(e.back()["params"]["level"], c.level) << c.name;
        EXPECT_EQ(e.back()["params"]["level_name"], c.name) << c.scene;
        const std::string raw = e.back()["raw"];
        // The search includes the closing quote and the colon, so "level" cannot match inside
        // "level_name".
        EXPECT_LT(raw.find(R"("level":)"), raw.find(R"("level_name":)")) << "level first, then its name";
    }
}

// Four objects in one scene cover the four states, and their events arrive in the order of the
// objects. State 0 is reported like state 1.
TEST_F(LevelAnalyticsTest, EventFollowsTheLevelStateAndEveryEnableSendsOne) {
    progress::sceneManager1::levels = 4;
    play("parkingmood", "0123");
    auto e = events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]["event"], "level_start") << "Undefined reports a start";
    EXPECT_EQ(e[1]["event"], "level_start");
    EXPECT_EQ(e[2]["event"], "level_up") << "a completion";
    EXPECT_EQ(e[3]["event"], "level_end") << "a failure";
    // "/Moment2" has state 2. Switching it off sends nothing and switching it on sends one more
    // event, which takes the total from 4 to 5: the component does not remember that it has
    // already reported.
    platform::Object& complete = tw.at("/Moment2");
    complete.set_active(false);
    complete.set_active(true);
    e = events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[4]["event"], "level_up") << "a complete panel shown twice sends two events";
}

// Six calls leave six log lines but only five events, since showing the instance id is not an
// event.
TEST_F(LevelAnalyticsTest, DiagnosticOperationsLogThenSend) {
    tw.add_scene(
        "scene0",
        R"({ "format": 1, "objects": [ { "name": "Setup", "components": [ { "type": "RemoteSetup" } ] } ] })");
    ASSERT_TRUE(tw.world().load_scene_now(*tw.world().scene_list().by_index(0)));
    auto& setup = tw.component<RemoteSetup>("/Setup");
    platform::test::LogCapture log(platform::log::Level::info);
    setup.AnalyticsLogin();
    setup.AnalyticsProgress();
    setup.AnalyticsScore();
    setup.AnalyticsGroupJoin();
    setup.AnalyticsLevelUp();
    setup.DisplayAnalyticsInstanceId();
    tw.step();
    for (const char* line :
         {"Logging a login event.", "Logging a progress event.", "Logging a post-score event.",
          "Logging a group join event.", "Logging a level up event.", "App instance ID: "}) {
        EXPECT_EQ(log.count_containing(line), 1u) << line;
    }
    const auto e = events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0]["event"], "login");
    EXPECT_EQ(e[1]["event"], "progress");
    // The value passes through a float: 0.4 held as a float and widened to double reads
    // 0.4000000059604645. Comparing with 0.4 would fail. The same holds for hit_accuracy, which is
    // 3.14 as a float.
    EXPECT_EQ(e[1]["params"]["percent"].get<double>(), 0.4000000059604645);
    EXPECT_EQ(e[2]["params"]["score"], 42);
    EXPECT_EQ(e[3]["params"]["group_id"], "spoon_welders");
    EXPECT_EQ(e[4]["event"], "level_up");
    EXPECT_EQ(e[4]["params"]["level"], 5);
    EXPECT_EQ(e[4]["params"]["character"], "mrspoon");
    EXPECT_EQ(e[4]["params"]["hit_accuracy"].get<double>(), 3.140000104904175);
    // Resetting also removes events already written, so the list read from the file is empty and
    // not just closed to new ones.
    setup.ResetAnalyticsData();
    EXPECT_EQ(log.count_containing("Reset analytics data."), 1u);
    EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace remote
