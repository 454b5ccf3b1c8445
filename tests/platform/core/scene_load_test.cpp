// Scene loads: deferred to the end of the frame, by name or build index, persistent objects,
// and a failed load that leaves the current scene in place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/scene_list.hpp"
#include "support/recorder.hpp"
#include "support/test_world.hpp"

namespace platform::test {
namespace {

// The scene texts below drive the load tests. In this one HomeRoot is an ordinary object and Music
// is marked persistent, so a load should replace the first and keep the second. Both carry a
// Recorder, which puts their creation and destruction into the fixture's journal.
constexpr const char* kHome = R"({ "format": 1, "objects": [
    { "name": "HomeRoot", "components": [ { "type": "Recorder" } ] },
    { "name": "Music", "persistent": true, "components": [ { "type": "Recorder" } ] } ] })";
constexpr const char* kLevel = R"({ "format": 1, "objects": [ { "name": "LevelRoot" } ] })";
// This text is well-formed JSON, so parsing alone does not reject it; the load fails because the
// component type "Nope" is not registered by these tests.
constexpr const char* kBroken =
    R"({ "format": 1, "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })";

struct SceneLoadTest : ::testing::Test {
    void SetUp() override {
        // The journal pointer is static, so it must be set before the first load for the creations
        // of that load to be recorded.
        Recorder::journal = &journal;
        tw.registry().add<Recorder>("Recorder");
        // Build indexes follow the order of these calls: home is 0, level 1 and broken 2. Tests
        // that load by number depend on that order.
        tw.add_scene("home", kHome);
        tw.add_scene("level", kLevel);
        tw.add_scene("broken", kBroken);
        ASSERT_TRUE(tw.world().load_scene_now(*tw.world().scene_list().by_index(0)));
    }
    // Clears the static pointer while the journal still exists, so it does not dangle into the
    // next test.
    void TearDown() override { Recorder::journal = nullptr; }
    Journal journal;
    TestWorld tw;
};

TEST_F(SceneLoadTest, LoadIsDeferredToTheEndOfTheFrame) {
    World& w = tw.world();
    EXPECT_EQ(w.active_scene_index(), 0);
    w.load_scene("level");
    // The request alone changes nothing: the old scene's objects can still be found until the step
    // carries out the load.
    EXPECT_NE(w.find("HomeRoot"), nullptr);
    EXPECT_TRUE(w.scene_load_pending());
    tw.step();
    EXPECT_EQ(w.find("HomeRoot"), nullptr);
    EXPECT_NE(w.find("LevelRoot"), nullptr);
    EXPECT_EQ(w.active_scene_index(), 1);
    EXPECT_EQ(w.active_scene_name(), "level");
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveLoads) {
    World& w = tw.world();
    Object* music = w.find("Music");
    ASSERT_NE(music, nullptr);
    w.load_scene(1);
    tw.step();
    w.load_scene(0);
    tw.step();
    // Compares addresses, so an equal-looking Music built again from the scene text would not
    // pass.
    EXPECT_EQ(w.find("Music"), music);
    // One creation comes from the load in SetUp and the second from loading home again; the trip
    // through level adds none.
    std::size_t creations = std::count(journal.begin(), journal.end(), "Music:create");
    EXPECT_EQ(creations, 2u) << "the scene's own copy is made again on reload";
}

TEST_F(SceneLoadTest, FailedLoadKeepsTheCurrentScene) {
    World& w = tw.world();
    // The count taken before the load shows that a half-built object such as X is not left behind.
    const std::size_t objects = w.object_count();
    w.load_scene("broken");
    tw.step();
    EXPECT_EQ(w.active_scene_name(), "home");
    EXPECT_NE(w.find("HomeRoot"), nullptr);
    EXPECT_EQ(w.object_count(), objects);
}

TEST_F(SceneLoadTest, UnknownSceneOrIndexDoesNothing) {
    World& w = tw.world();
    w.load_scene("nowhere");
    // Valid indexes here run from 0 to 2, so 99 lies past the end and -1 before the start. Both
    // are dropped at the call, which is why no load is pending even before the step.
    w.load_scene(99);
    w.load_scene(-1);
    EXPECT_FALSE(w.scene_load_pending());
    tw.step();
    EXPECT_EQ(w.active_scene_name(), "home");
}

TEST_F(SceneLoadTest, OldSceneIsDestroyedBeforeTheNewOneIsCreated) {
    // Drops the entries made by SetUp. Otherwise the search would find that earlier
    // HomeRoot:create, which comes before the destroy, and the order check would fail.
    journal.clear();
    tw.world().load_scene("home");
    tw.step();
    auto destroy = std::find(journal.begin(), journal.end(), "HomeRoot:destroy");
    auto create = std::find(journal.begin(), journal.end(), "HomeRoot:create");
    ASSERT_NE(destroy, journal.end());
    ASSERT_NE(create, journal.end());
    EXPECT_LT(destroy, create);
}

TEST(SceneListTest, ReadsTheBuildListAndRefusesBrokenOnes) {
    const auto list = SceneList::parse(
        R"({ "format": 1, "scenes": [ { "name": "a", "file": "a.json" }, { "name": "b", "file": "b.json" } ] })",
        "content", "test");
    ASSERT_TRUE(list);
    ASSERT_NE(list->by_name("b"), nullptr);
    // The build index is the zero-based position in the array, and the file path is joined to the
    // folder given as the second argument.
    EXPECT_EQ(list->by_name("b")->build_index, 1);
    EXPECT_EQ(list->by_name("b")->file, std::filesystem::path("content") / "b.json");

    const char* refused[] = {
        R"([])",
        R"({ "format": 2, "scenes": [] })",
        R"({ "format": 1e30, "scenes": [] })",  // once converted to an int unchecked
        R"({ "format": "1", "scenes": [] })",
        R"({ "format": 1, "scenes": {} })",
        R"({ "format": 1, "scenes": [ { "name": "a" } ] })",
        R"({ "format": 1, "scenes": [ { "name": "a", "file": "a" }, { "name": "a", "file": "b" } ] })",
        R"({ "format": 1, )",
    };
    for (const char* text : refused) EXPECT_FALSE(SceneList::parse(text, "content", "test")) << text;
    // The JSON reader would stop at a NUL byte and take the text before it.
    const std::string valid = R"({ "format": 1, "scenes": [] })";
    // The texts are built as std::string because its stored length keeps the NUL and what follows
    // it. In the failure message, dump() writes the NUL as an escape so the whole text is shown.
    for (const std::string& text : {valid + '\0', valid + '\0' + "garbage", '\0' + valid}) {
        EXPECT_FALSE(SceneList::parse(text, "content", "test")) << nlohmann::json(text).dump();
    }
}

TEST(SceneListTest, ALongListIsReadAndSearchedByName) {
    constexpr int kScenes = 100000;
    // Each generated entry ends in a comma, so the last argument must be a complete entry for the
    // array to be valid JSON.
    const auto list_text = [](int count, std::string_view last) {
        std::string text = R"({ "format": 1, "scenes": [)";
        for (int i = 0; i < count; ++i)
            text += fmt::format(R"({{ "name": "scene {}", "file": "s{}.json" }},)", i, i);
        return text.append(last).append("] }");
    };
    const auto list =
        SceneList::parse(list_text(kScenes, R"({ "name": "end", "file": "end.json" })"), "content", "test");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), static_cast<std::size_t>(kScenes + 1));
    for (int i : {0, 1, kScenes / 2, kScenes - 1}) {
        const SceneEntry* entry = list->by_name(fmt::format("scene {}", i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->build_index, i);
        EXPECT_EQ(entry->file, std::filesystem::path("content") / fmt::format("s{}.json", i));
    }
    // Names match as a whole: "scene" begins every generated name but is not itself in the list.
    EXPECT_EQ(list->by_name("scene"), nullptr);
    // The repeated name sits at position 7 and again at the very end, so a check of neighbouring
    // entries alone would miss it.
    EXPECT_FALSE(SceneList::parse(list_text(kScenes, R"({ "name": "scene 7", "file": "again.json" })"),
                                  "content", "test"))
        << "a name listed twice is still refused";
}

TEST(SceneListTest, OnlyARegularBuildListFileIsRead) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "build-list-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    // Nothing writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    std::ofstream(dir / "build.json")
        << R"({ "format": 1, "scenes": [ { "name": "a", "file": "a.json" } ] })";
    std::ofstream(dir / "nul.json") << std::string(R"({ "format": 1, "scenes": [] })") + '\0' + "x";
    EXPECT_TRUE(SceneList::load(dir / "build.json"));
    for (const char* name : {"fifo.json", "folder", "missing.json", "nul.json"})
        EXPECT_FALSE(SceneList::load(dir / name)) << name;
    EXPECT_FALSE(SceneList::load("/dev/zero")) << "a device is refused without being read";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform::test
