// Weather: snow and storms by level, the lightning's timing, the rain sound, the weather
// chooser and the turning sky.
#include <gtest/gtest.h>

#include "platform/render/material_library.hpp"
#include "platform/render/render_model.hpp"
#include "platform/render/render_settings.hpp"
#include "progress/hub_members.hpp"
#include "progress/scene_manager.hpp"
#include "world/changeweather.hpp"
#include "world/thunder_storm.hpp"
#include "world_fixture.hpp"

namespace world::test {
namespace {

class WeatherTest : public WorldFixture {
protected:
    // Rain and Snow start inactive, so finding one active later shows that the script switched it
    // on. The two clip fields are written only for the script type that is given them. The closing
    // step lets the script act on the level, which callers must therefore set before loading.
    void load_storm(const char* type, bool with_audio = true) {
        std::string objects = std::string(R"({ "name": "Flash", "components": [ { "type": ")") + type +
                              R"(", "rain": "/Rain", "Snow": "/Snow")";
        if (std::string(type) == "thundermanager1")
            objects += R"(, "thundersound": "thunder", "thunder2": "roll")";
        objects += R"( } ] }, { "name": "Rain", "active": false }, { "name": "Snow", "active": false })";
        if (with_audio) objects += R"(, { "name": "Speaker", "components": [ { "type": "AudioSource" } ] })";
        load(objects);
        tw.step();
    }
    // The flash is shown by scaling its object: 1 is lit and 0 is dark.
    float flash_scale() { return tw.at("/Flash").transform().local_scale().x; }
};

// The two scripts read different static level variables, so each row carries a pointer to its own.
// Levels 0 to 13 include ones in neither list, such as 0, where snow, rain and flash must all be
// off.
TEST_F(WeatherTest, EachStormScriptShowsSnowAndStormsOnItsOwnLevels) {
    const struct {
        const char* type;
        std::int32_t* level;
        std::vector<int> snow, storm;
    } members[] = {{"thundermanager1", &progress::sceneManager::level, {1, 4, 11}, {5, 6, 12}},
                   {"thundermanager", &progress::sceneManager4::leveled, {2, 3, 4}, {5, 6, 7}}};
    for (const auto& m : members) {
        for (int level = 0; level <= 13; ++level) {
            *m.level = level;
            load_storm(m.type);
            const bool snow = std::ranges::find(m.snow, level) != m.snow.end();
            const bool storm = std::ranges::find(m.storm, level) != m.storm.end();
            EXPECT_EQ(active("/Snow"), snow) << m.type << " level " << level;
            EXPECT_EQ(active("/Rain"), storm) << m.type << " level " << level;
            EXPECT_EQ(active("/Flash"), storm) << m.type << " level " << level;
            if (storm) {
                EXPECT_EQ(flash_scale(), 0) << "a storm starts dark";
            }
        }
        *m.level = 0;
    }
}

TEST_F(WeatherTest, DrawnIntervalsStayWithinTwoAndThreePointNineSeconds) {
    // Seeding makes the 20000 draws repeatable, so the limits below cannot fail by chance from run
    // to run.
    ThunderStorm::random.seed(7);
    float shortest = 10, longest = 0;
    int thunders[2] = {0, 0};
    for (int i = 0; i < 20000; ++i) {
        const ThunderStorm::Cycle c = ThunderStorm::draw();
        shortest = std::min(shortest, c.seconds);
        longest = std::max(longest, c.seconds);
        ASSERT_TRUE(c.thunder == 0 || c.thunder == 1);
        ++thunders[c.thunder];
    }
    EXPECT_GE(shortest, 2.0f);
    EXPECT_LE(longest, 3.9f);
    // If the draws spread evenly over the 1.9 s range, about 105 of the 20000 land in its lowest
    // hundredth of a second, so a minimum above 2.01 would mean that part of the range is never
    // reached.
    EXPECT_LT(shortest, 2.01f) << "the whole range is used";
    EXPECT_GT(longest, 3.89f);
    // An even choice gives about 10000 of each kind, and 9000 leaves ample room for chance.
    EXPECT_GT(thunders[0], 9000);
    EXPECT_GT(thunders[1], 9000);
}

TEST_F(WeatherTest, FlashesStayLitAndDarkForTheDrawnTimeAndThunderWithThem) {
    progress::sceneManager::level = 5;
    // The storm draws from the seeded engine: draw the same cycles beside it to know what to expect.
    ThunderStorm::random.seed(42);
    std::vector<ThunderStorm::Cycle> expected;
    for (int i = 0; i < 6; ++i) expected.push_back(ThunderStorm::draw());
    // The engine is shared and static, so it must be seeded again here. Without this the storm
    // would go on from the seventh cycle instead of repeating the six just drawn.
    ThunderStorm::random.seed(42);
    load_storm("thundermanager1");

    // Time each change of the flash at 1 ms steps.
    std::vector<double> changes;
    float last = flash_scale();
    const double t0 = tw.world().time().time;
    // Forty seconds are enough for eight changes: the first comes after at most 2 * 3.9 s and the
    // other seven take at most 3.9 s each, 35.1 s in total.
    for (int i = 0; i < 40000 && changes.size() < 8; ++i) {
        tw.step(1, 0.001);
        if (flash_scale() != last) {
            last = flash_scale();
            changes.push_back(tw.world().time().time - t0);
        }
    }
    ASSERT_GE(changes.size(), 6u);
    // The first flash comes after 2 d of darkness; then each lit spell and the dark one after it
    // last the next cycle's d.
    EXPECT_NEAR(changes[0], 2 * expected[0].seconds, 0.01);
    // Even entries are moments the flash lights up and odd ones are moments it goes dark. Cycle 0
    // is used up by the opening darkness, so k = 1 reads cycle 1, k = 3 cycle 2 and k = 5 cycle 3.
    for (std::size_t k = 1; k + 1 < changes.size(); k += 2) {
        const float d = expected[(k + 1) / 2].seconds;
        EXPECT_NEAR(changes[k] - changes[k - 1], d, 0.01) << "lit spell " << k;
        EXPECT_NEAR(changes[k + 1] - changes[k], d, 0.01) << "dark spell " << k;
        EXPECT_GE(d, 2.0f);
        EXPECT_LE(d, 3.9f);
    }
    std::vector<std::string> clips;
    for (const auto& p : tw.sound().played()) clips.push_back(p.clip);
    ASSERT_GE(clips.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Thunder i belongs to cycle i, counting from 0: the cycle that sets the opening darkness
        // also chooses the clip of the first flash.
        EXPECT_EQ(clips[i], expected[i].thunder == 1 ? "roll" : "thunder") << "flash " << i;
        EXPECT_FLOAT_EQ(tw.sound().played()[i].volume, 0.7f);
    }
}

TEST_F(WeatherTest, ThunderFollowsEachFlashLaterTheFartherTheStrikeAndFromAnotherSide) {
    progress::sceneManager::level = 5;
    ThunderStorm::random.seed(42);
    std::vector<ThunderStorm::Cycle> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(ThunderStorm::draw());
    ThunderStorm::random.seed(42);
    tw.audio().set_listener({0, 0, 0}, {1, 0, 0});
    load_storm("thundermanager1");
    // Game time from each flash to its thunder, at 10 ms steps.
    std::vector<double> delays;
    double lit_at = -1;
    float last = flash_scale();
    for (int i = 0; i < 6000 && delays.size() < 4; ++i) {
        tw.step(1, 0.01);
        // The assignment inside the condition records each change, lit or dark, but the time is
        // taken only when the flash lights up. It must come before the sound check, so that
        // thunder in the same step is measured from this flash.
        if (flash_scale() != last && (last = flash_scale()) == 1) lit_at = tw.world().time().time;
        // A longer list of played sounds than of measured delays means a new thunder. lit_at holds
        // just the latest flash, which works because flashes are at least two spells of 2 s apart
        // and each thunder is expected before the next one.
        if (tw.sound().played().size() > delays.size()) {
            ASSERT_GE(lit_at, 0) << "no thunder before the first flash";
            delays.push_back(tw.world().time().time - lit_at);
        }
    }
    ASSERT_EQ(delays.size(), 4u);
    const auto& played = tw.sound().played();
    for (std::size_t k = 0; k < delays.size(); ++k) {
        // The longest cycle strikes farthest away, the shortest nearest; thunder comes at the speed of sound.
        using T = thundermanager1;
        // The cycle's length is scaled to a fraction from 0 at kShortest to 1 at kLongest. A cycle
        // halfway between them gives 0.5 and strikes midway between the nearest and the farthest
        // distance.
        const float far = (expected[k].seconds - T::kShortest) / (T::kLongest - T::kShortest);
        const double metres = T::kNearestStrikeM + far * (T::kFarthestStrikeM - T::kNearestStrikeM);
        // The margin is two of the 10 ms steps, as both the flash and its thunder are noticed only
        // at the end of a step.
        EXPECT_NEAR(delays[k], metres / T::kSpeedOfSound, 0.02) << "strike " << k;
        EXPECT_LE(played[k].volume, thundermanager1::kThunderVolume);
        EXPECT_GT(played[k].volume, 0.3f);
    }
    // Strikes come from different sides.
    const auto [lo, hi] = std::minmax_element(played.begin(), played.begin() + 4,
                                              [](const auto& a, const auto& b) { return a.pan < b.pan; });
    EXPECT_GT(hi->pan - lo->pan, 0.5f);
}

TEST_F(WeatherTest, WithoutAnAudioSourceTheFlashesRunSilently) {
    progress::sceneManager::level = 6;
    load_storm("thundermanager1", false);
    int flashes = 0;
    float last = flash_scale();
    // The engine is not seeded here, so the count must hold for any draw: the third flash comes
    // after at most three times 2 * 3.9 s, or 23.4 s.
    for (int i = 0; i < 60 * 30; ++i) {
        tw.step();
        if (flash_scale() != last && (last = flash_scale()) == 1) ++flashes;
    }
    EXPECT_GE(flashes, 3);
    EXPECT_TRUE(tw.sound().played().empty());
}

// The word is compared exactly, case included, so "Rain" keeps the sound off while "rain" leaves
// it on.
TEST_F(WeatherTest, RainSoundOnlyInChosenRain) {
    const struct {
        const char* weather;
        bool heard;
    } cases[] = {{"", false}, {"clear", false}, {"night", false}, {"rain", true}, {"Rain", false}};
    for (const auto& c : cases) {
        changeweather::weather = c.weather;
        load(R"({ "name": "RainSound", "components": [ { "type": "disablerainsound" } ] })");
        tw.step();
        EXPECT_EQ(active("/RainSound"), c.heard) << "weather \"" << c.weather << "\"";
    }
}

TEST_F(WeatherTest, WeatherButtonsRememberTheWordAndReloadThePassengerScene) {
    tw.add_scene("scene 1", R"({ "format": 1, "objects": [ { "name": "Passenger" } ] })");
    const std::string buttons =
        R"({ "name": "Weather", "components": [ { "type": "changeweather", "loading": "/Loading" } ] },
           { "name": "Loading", "active": false })";
    for (const char* word : {"rain", "night", "clear"}) {
        // The buttons are loaded afresh for each word, because the previous round replaced the
        // scene that held them.
        load(buttons);
        auto& chooser = tw.component<changeweather>("/Weather");
        // The loop variable is a plain char pointer, so it is wrapped in a string to compare text
        // rather than addresses.
        if (std::string(word) == "rain") chooser.rain();
        if (std::string(word) == "night") chooser.night();
        if (std::string(word) == "clear") chooser.clear();
        EXPECT_EQ(changeweather::weather, word);
        // This has to be checked before the step, which swaps in the passenger scene, where there
        // is no such object.
        EXPECT_TRUE(active("/Loading"));
        tw.step();
        EXPECT_EQ(tw.world().active_scene_name(), "scene 1");
        EXPECT_EQ(changeweather::weather, word) << "the word outlives the scene";
    }
}

TEST_F(WeatherTest, SkyTurnsOneDegreePerSecondOfGameTime) {
    load(R"({ "name": "World", "components": [
                { "type": "MaterialSet", "materials": [ { "name": "Sky", "floats": [ { "name": "_Rotation" } ] } ] },
                { "type": "RenderSettingsComponent", "skybox": "Sky" }, { "type": "RotateSkyBox" } ] })");
    tw.step_seconds(2);
    const auto& render = *tw.world().services().render;
    // The angle in degrees equals the elapsed game time in seconds, so it can be checked directly
    // against the clock.
    EXPECT_NEAR(render.sky_rotation(), tw.world().time().time, 1e-4);
    EXPECT_NEAR(render.sky_rotation(), 2, 0.05);
    tw.world().time().time_scale = 0.5f;
    // These two seconds count as one second of game time at half scale, so the angle goes from 2
    // to 3 and not to 4.
    tw.step_seconds(2);
    EXPECT_NEAR(render.sky_rotation(), 3, 0.05) << "slower at half the time scale";
}

}  // namespace
}  // namespace world::test
