// Launching a level as the hub does (the mode's current-level static set, the scene loaded),
// with the physics running as in the game: after the level-setup wait the chosen bus stands on
// that level's start marker with only that level shown, and a second later it still stands
// there, upright, on its wheels. The first and last level of every mode and one between.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "app/scene_levels.hpp"
#include "gameplay_scene.hpp"
#include "level/managelevel.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/physics_world.hpp"

namespace content_test {
namespace {

using platform::Object;

class LevelLaunchTest : public ::testing::TestWithParam<GameplayMode> {};

TEST_P(LevelLaunchTest, TheChosenBusStartsOnTheLevelsMarker) {
    const GameplayMode& mode = GetParam();
    for (const int n : {1, (mode.levels + 1) / 2, mode.levels}) {
        SCOPED_TRACE(fmt::format("{} level {}", mode.scene, n));
        GameplayWorld scene;
        platform::physics::PhysicsWorld physics(scene.tw.world());
        scene.tw.runtime().add_system(physics);
        const int vehicle = 1 + n % 6;
        scene.tw.store().set_int("Color", vehicle);
        *mode.current_level = n;
        ASSERT_TRUE(scene.load(mode.scene));
        scene.tw.step_seconds(0.25);

        const app::SceneLevels levels(scene.tw.world());
        const auto level = levels.read(n);
        ASSERT_TRUE(level);
        EXPECT_EQ(levels.shown(), n);
        for (int k = 1; k <= mode.levels; ++k) {
            EXPECT_EQ(scene.tw.at(fmt::format("/allLevels/L{}", k)).active_self(), k == n) << "L" << k;
        }
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(scene.tw.at(fmt::format("/Bus{}", k)).active_self(), k == vehicle) << "Bus" << k;
        }
        if (mode.passenger) {
            const auto& stops = scene.tw.component<level::managelevel>("/Level");
            const auto v = static_cast<std::size_t>(vehicle - 1), i = static_cast<std::size_t>(n - 1);
            EXPECT_TRUE(stops.PickCube[v][i]->active_in_hierarchy());
            EXPECT_TRUE(stops.drop[v][i]->active_in_hierarchy());
        }
        const Object& bus = scene.tw.at(fmt::format("/Bus{}", vehicle));
        const auto& marker = level->marker->transform();
        const auto on_marker = [&](float slack) {
            const platform::Vec3 d = bus.transform().position() - marker.position();
            EXPECT_LT(std::hypot(d.x, d.z), slack);
            EXPECT_LT(std::abs(d.y), 0.5f);
            EXPECT_GT(platform::dot(bus.transform().forward(), marker.forward()), 0.998f);
            EXPECT_GT(bus.transform().up().y, 0.99f);
        };
        on_marker(0.05f);
        scene.tw.step_seconds(1.0);
        on_marker(0.3f);
        scene.tw.world().shutdown();  // before the physics world goes
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, LevelLaunchTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

}  // namespace
}  // namespace content_test
