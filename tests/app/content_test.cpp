// Content check: every scene of the build list loads with the game's own types (so every
// binding names an existing operation and every reference its object), starts, and runs a
// few frames without an error in the log.
#include <gtest/gtest.h>

#include "app/type_registration.hpp"
#include "game_statics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/remote_config.hpp"
#include "platform/ui/ui_dispatcher.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace app {
namespace {

using platform::test::LogCapture;
using platform::test::TestWorld;

// One test checks the build list itself, and a parameterised one runs once for each scene in it.
// Each scene case builds a fresh world, registers the types, adds the systems and services, and
// only then loads the scene and steps it. The services are locals that the world reaches through
// plain pointers, so the world is shut down while they still exist.
class ContentTest : public ::testing::TestWithParam<platform::SceneEntry> {};

std::vector<platform::SceneEntry> build_list() {
    // An unreadable list comes back empty. That gives no scene cases at all, so the size check in
    // the build list test is what reports it.
    auto list = platform::SceneList::load(std::filesystem::path(BUSGAME_CONTENT_DIR) / "build.json");
    return list ? list->entries() : std::vector<platform::SceneEntry>{};
}

TEST(Content, BuildListHasTheFixedScenesAtTheirIndices) {
    const auto scenes = build_list();
    // A nullptr leaves the name at that index unchecked, but the slot still counts towards the
    // eight entries required.
    const char* fixed[] = {nullptr,       nullptr,         nullptr,          "scene 1",
                           "parkingmood", "parkingmood 2", "offroadparking", "parkingmood 1"};
    ASSERT_GE(scenes.size(), std::size(fixed));
    for (std::size_t i = 0; i < std::size(fixed); ++i) {
        if (fixed[i]) {
            EXPECT_EQ(scenes[i].name, fixed[i]) << "build index " << i;
        }
    }
    // These need only be somewhere in the list; their index is free.
    for (const char* named : {"parkingmood 3", "Home1", "mainmenu", "selection_scene", "busselection",
                              "GamePlay", "main_menu", "playarea 2"}) {
        EXPECT_TRUE(std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.name == named; }))
            << named;
    }
}

TEST_P(ContentTest, SceneLoadsAndRunsWithoutErrors) {
    game::reset_statics();
    TestWorld tw;
    register_all_types(tw.registry());
    platform::SceneLoader loader(tw.registry());
    tw.world().set_scene_builder(loader.builder());
    // The services the game gives its scenes: UI, physics, the shipped remote values, analytics.
    platform::ui::UiDispatcher ui;
    tw.runtime().add_system(ui);
    platform::physics::PhysicsWorld physics(tw.world());
    tw.runtime().add_system(physics);
    const auto shipped = std::filesystem::absolute(std::filesystem::path(BUSGAME_CONTENT_DIR) / "remote" /
                                                   "remote-config.json");
    platform::services::RemoteConfig remote(tw.world().main_thread(), {.url = "file://" + shipped.string()});
    // The scene's name keeps each case's analytics files in a folder of their own.
    const auto analytics_dir =
        std::filesystem::temp_directory_path() / ("busgame-content-" + GetParam().name);
    platform::services::Analytics analytics(tw.world().main_thread(), tw.clock(),
                                            {.data_dir = analytics_dir});
    tw.world().services().remote_config = &remote;
    tw.world().services().analytics = &analytics;
    // Capture starts after the setup above, so what counts is logged from the load onwards.
    LogCapture log(platform::log::Level::warning);
    ASSERT_TRUE(tw.world().load_scene_now(GetParam())) << log.joined();
    tw.step(10);
    EXPECT_EQ(log.lines().size(), 0u) << log.joined();
    tw.world().shutdown();
    game::reset_statics();
    std::filesystem::remove_all(analytics_dir);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ContentTest, ::testing::ValuesIn(build_list()), [](const auto& info) {
    // GoogleTest allows only letters, digits and underscores here, so "parkingmood 2" becomes
    // parkingmood_2. Results must also stay unique: two scenes differing only in punctuation would
    // clash.
    std::string name = info.param.name;
    for (char& c : name) {
        // The cast matters: isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

}  // namespace
}  // namespace app
