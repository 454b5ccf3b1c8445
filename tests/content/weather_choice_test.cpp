// The weather buttons of the passenger scene's pause panel, pressed as a player does: the scene
// reloads in the chosen weather, whose sky, light, fog and falling particles show; without a
// choice the level keeps its own look (snow, storm or night by its number).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gameplay_scene.hpp"
#include "platform/core/object.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_settings.hpp"
#include "progress/hub_members.hpp"
#include "world/changeweather.hpp"
#include "world/headlights.hpp"

namespace content_test {
namespace {

using platform::render::FogMode;

struct Look {
    const char* sky;
    FogMode fog;
    bool rain, snow, lightning, lamps;
};

struct WeatherCase {
    const char* button;  // on the pause panel's weather row; "" presses none
    int level;
    Look look;
};

class WeatherChoiceTest : public ::testing::TestWithParam<WeatherCase> {
protected:
    void press(const char* path) {
        const auto pressed = scene.tw.press(path);
        ASSERT_TRUE(pressed) << pressed.reason;
        scene.tw.step();
    }
    GameplayWorld scene;
};

TEST_P(WeatherChoiceTest, TheChosenWeatherShowsWhenTheSceneReloads) {
    const WeatherCase& c = GetParam();
    scene.tw.runtime().add_system(scene.tw.ui());
    progress::sceneManager::level = c.level;
    ASSERT_TRUE(scene.load("scene 1"));
    scene.tw.step_seconds(0.5);
    if (*c.button) {
        press("/EngineCanvas/StartEngine");
        scene.tw.step_seconds(0.6);
        press("/DrivingCanvas/Pause");
        press(c.button);
        EXPECT_EQ(scene.tw.world().active_scene_name(), "scene 1");
        scene.tw.step_seconds(0.5);
    }
    const auto& settings = *scene.tw.world().services().render;
    ASSERT_NE(settings.skybox, nullptr);
    EXPECT_EQ(settings.skybox->name, c.look.sky);
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fog_mode, c.look.fog);
    EXPECT_EQ(scene.tw.at("/MainCamera/Rain").active_self(), c.look.rain);
    EXPECT_EQ(scene.tw.at("/MainCamera/Snow").active_self(), c.look.snow);
    EXPECT_EQ(scene.tw.at("/Lightning").active_self(), c.look.lightning);
    EXPECT_EQ(world::headlights::lightson, c.look.lamps);
    EXPECT_EQ(scene.tw.at("/RainSound").active_self(), std::string_view(c.button).ends_with("Rain"));
    if (!*c.button) return;  // a level's own night darkens the ambient light only
    const float sun = scene.tw.component<platform::render::Light>("/Sun").intensity;
    if (c.look.sky == std::string_view("NightSky")) {
        EXPECT_LT(sun, 0.5f) << "a night sun is dim";
        EXPECT_LT(settings.ambient_color.r, 0.2f);
    } else {
        EXPECT_GT(sun, 0.4f);
    }
}

constexpr const char* kClear = "/Canvas/PausePanel/Weather/Clear";
constexpr const char* kNight = "/Canvas/PausePanel/Weather/Night";
constexpr const char* kRain = "/Canvas/PausePanel/Weather/Rain";

INSTANTIATE_TEST_SUITE_P(
    PassengerLevels, WeatherChoiceTest,
    ::testing::Values(
        // No choice: snow on level 1, a storm on 5; the day sky's linear fog.
        WeatherCase{"", 1, {"DaySky", FogMode::linear, false, true, false, false}},
        WeatherCase{"", 5, {"NightSky", FogMode::linear, true, false, true, true}},
        // Clear: day, nothing falling, no storm.
        WeatherCase{kClear, 1, {"DaySky", FogMode::linear, false, false, false, false}},
        WeatherCase{kClear, 5, {"DaySky", FogMode::linear, false, false, false, false}},
        // Night: the night sky, its fog and the lamps, nothing falling.
        WeatherCase{kNight, 3, {"NightSky", FogMode::exponential, false, false, false, true}},
        WeatherCase{kNight, 1, {"NightSky", FogMode::exponential, false, false, false, true}},
        // Rain: overcast, grey fog, the rain falling; a storm level keeps its lightning.
        WeatherCase{kRain, 3, {"RainSky", FogMode::exponential, true, false, false, true}},
        WeatherCase{kRain, 5, {"RainSky", FogMode::exponential, true, false, true, true}}),
    [](const auto& info) {
        const std::string_view b = info.param.button;
        const std::string_view word = b.empty() ? std::string_view("None") : b.substr(b.rfind('/') + 1);
        return fmt::format("{}_level{}", word, info.param.level);
    });

// The night storm's snow levels and the level setup's own show in the shipped Night Parking scene.
TEST(NightParkingWeather, SnowFallsOnTheStormsSnowLevelsAndTheSetupsOwn) {
    for (const auto& [level, snow] : {std::pair{2, true}, std::pair{3, true}, std::pair{4, true},
                                      std::pair{5, false}, std::pair{8, true}, std::pair{9, false}}) {
        GameplayWorld scene;
        progress::sceneManager4::leveled = level;
        ASSERT_TRUE(scene.load("parkingmood 2"));
        scene.tw.step_seconds(0.5);
        EXPECT_EQ(scene.tw.at("/MainCamera/Snow").active_in_hierarchy(), snow) << "level " << level;
    }
}

}  // namespace
}  // namespace content_test
