// The driven bus's sounds as the front end decides them: the air brake hisses when a held brake
// is let go (not after a tap), knocking into a wall thumps once, the tyres squeal under full
// brake or the handbrake at speed; plain driving and an ordinary turn make none of them. The
// loops: the engine pulls louder and higher under throttle, the reversing alarm sounds in
// reverse only, the horn sounds while held (a tap a moment), the indicator relay clicks on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/desktop/loop_output.hpp"
#include "app/desktop/sound_director.hpp"
#include "app/desktop/vehicle_driver.hpp"
#include "platform/paths/register_types.hpp"
#include "platform/physics/bus_scene.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/register_types.hpp"
#include "support/test_world.hpp"

namespace app::desktop {
namespace {

using platform::physics::DrivingInput;
using platform::physics::VehicleController;

// The loops as last set, slot by slot.
class RecordingLoops final : public LoopOutput {
public:
    struct State {
        std::string clip;
        float volume = 0, pitch = 1, pan = 0;
        bool sounding() const { return !clip.empty() && volume > 0; }
    };
    void set_loop(Loop slot, std::string_view clip, float volume, float pitch, float pan) override {
        slots_[static_cast<std::size_t>(slot)] = {std::string(clip), volume, pitch, pan};
    }
    const State& operator[](Loop slot) const { return slots_[static_cast<std::size_t>(slot)]; }

private:
    std::array<State, static_cast<std::size_t>(Loop::count)> slots_{};
};

struct Manoeuvre {
    const char* name;
    float reach_kmh;    // driven up to this speed first
    DrivingInput then;  // and then this for `seconds`
    double seconds;
    int hisses;
    int thumps;
    bool squeals;  // the tyres squeal at some moment of it
};

class DrivenBusSounds : public platform::physics::test::PhysicsTest {
protected:
    void SetUp() override {
        // A wall across the road 60 m ahead.
        load(platform::physics::test::bus_scene({.more = R"(
            { "name": "Wall", "position": [0, 1, 60], "components": [ { "type": "BoxCollider", "size": [20, 2, 0.5] } ] },)"}));
        tw.step_seconds(1);
    }
    VehicleController& bus() { return get<VehicleController>("/Bus"); }
    void frame(const DrivingInput& input) {
        constexpr auto dt = static_cast<float>(platform::test::TestWorld::kFrame);
        bus().set_input(input);
        driver.frame(dt, {});
        sound.frame(dt, driver);
        tw.step();
    }
    int played(const std::string& clip) {
        const auto& all = tw.sound().played();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const auto& p) { return p.clip == clip; }));
    }

    VehicleDriver driver{tw.world()};
    RecordingLoops loops;
    SoundDirector sound{tw.world(), &loops};
};

class DriveSoundsTest : public DrivenBusSounds, public ::testing::WithParamInterface<Manoeuvre> {};

TEST_P(DriveSoundsTest, HissThumpAndSquealComeWhereTheyBelong) {
    const Manoeuvre& m = GetParam();
    for (int i = 0; i < 1200 && bus().speed_kmh() < m.reach_kmh; ++i) frame({.throttle = 1});
    ASSERT_GE(bus().speed_kmh(), m.reach_kmh);
    float squeal = 0;
    for (int i = 0; i < static_cast<int>(m.seconds * 60); ++i) {
        frame(m.then);
        squeal = std::max(squeal, DriveSounds::squeal_volume(bus()));
    }
    for (int i = 0; i < 60; ++i) frame({});  // everything let go
    EXPECT_EQ(played("brake_hiss"), m.hisses);
    EXPECT_EQ(played("thump"), m.thumps);
    EXPECT_EQ(squeal > 0, m.squeals) << squeal;
    EXPECT_LE(squeal, 0.5f);
}

TEST_F(DrivenBusSounds, EngineHornBeeperAndIndicatorFollowTheControls) {
    for (int i = 0; i < 60; ++i) frame({});
    const RecordingLoops::State idle = loops[Loop::engine];
    ASSERT_EQ(idle.clip, "engine");
    EXPECT_GT(idle.volume, 0);
    EXPECT_FALSE(loops[Loop::engine_load].sounding()) << "no load at idle";
    EXPECT_FALSE(loops[Loop::reverse_beeper].sounding());

    for (int i = 0; i < 90; ++i) frame({.throttle = 1});
    EXPECT_EQ(loops[Loop::engine_load].clip, "engine_load");
    EXPECT_GT(loops[Loop::engine_load].volume, loops[Loop::engine].volume) << "pulling: the load loop leads";
    EXPECT_GT(loops[Loop::engine].pitch, idle.pitch);
    EXPECT_EQ(loops[Loop::engine_load].pitch, loops[Loop::engine].pitch);
    EXPECT_FALSE(loops[Loop::reverse_beeper].sounding());

    // To a stop, then backwards: the alarm sounds while the reverse gear is in.
    for (int i = 0; i < 600 && bus().speed_kmh() > 0.5f; ++i) frame({.brake = 1});
    for (int i = 0; i < 120; ++i) frame({.throttle = -1});
    ASSERT_LT(bus().speed_kmh(), -1);
    EXPECT_EQ(loops[Loop::reverse_beeper].clip, "reverse_beeper");
    EXPECT_GT(loops[Loop::reverse_beeper].volume, 0);

    // A tap on the horn sounds it for a moment; held, it lasts.
    frame({.horn = true});
    EXPECT_EQ(loops[Loop::horn].clip, "bus_horn");
    for (int i = 0; i < 6; ++i) frame({});
    EXPECT_TRUE(loops[Loop::horn].sounding()) << "a tap still sounds";
    for (int i = 0; i < 30; ++i) frame({});
    EXPECT_FALSE(loops[Loop::horn].sounding());
    for (int i = 0; i < 90; ++i) frame({.horn = true});
    EXPECT_TRUE(loops[Loop::horn].sounding()) << "held";

    // The indicator: on, off, on... every 0.4 s.
    const auto before = static_cast<int>(tw.sound().played().size());
    for (int i = 0; i < 100; ++i) frame({.indicator = platform::physics::Indicator::left});
    std::vector<std::string> relay;
    const auto& all = tw.sound().played();
    for (auto it = all.begin() + before; it != all.end(); ++it) relay.push_back(it->clip);
    EXPECT_EQ(relay, (std::vector<std::string>{"indicator", "indicator_off", "indicator", "indicator_off",
                                               "indicator"}));
}

INSTANTIATE_TEST_SUITE_P(
    Manoeuvres, DriveSoundsTest,
    ::testing::Values(Manoeuvre{"BrakeHeld", 20, {.brake = 1}, 1.5, 1, 0, false},
                      Manoeuvre{"BrakeTapped", 20, {.brake = 1}, 0.15, 0, 0, false},
                      Manoeuvre{"HardBrakeAtSpeed", 35, {.brake = 1}, 2, 1, 0, true},
                      Manoeuvre{"HandbrakeAtSpeed", 25, {.handbrake = true}, 0.5, 0, 0, true},
                      Manoeuvre{"Cruising", 15, {.throttle = 0.3f}, 2, 0, 0, false},
                      Manoeuvre{"TurningAtFullLock", 15, {.throttle = 0.3f, .steer = 1}, 2, 0, 0, false},
                      Manoeuvre{"IntoTheWall", 25, {.throttle = 1}, 8, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::desktop

namespace app::desktop {
namespace {

TEST(SoundDirectorAmbience, OffroadLevelsSoundOfTheCountrysideTheRestOfTheCity) {
    // The passenger scene's ambience follows the level it shows, and is quiet until it shows one.
    const struct {
        const char* scene;
        int shown_level;
        const char* ambience;
    } cases[] = {{"offroadparking", 0, "countryside"},
                 {"offroadparking", 4, "countryside"},
                 {"scene 1", 1, "countryside"},
                 {"scene 1", 10, "countryside"},
                 {"scene 1", 11, "city"},
                 {"scene 1", 20, "city"},
                 {"scene 1", 0, ""},
                 {"parkingmood", 0, "city"},
                 {"parkingmood 2", 3, "city"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SoundDirector::ambience_of(c.scene, c.shown_level), c.ambience)
            << c.scene << " level " << c.shown_level;
    }
}

TEST(SoundDirectorRain, TheRainLoopFollowsHowHardItRains) {
    platform::test::TestWorld tw;
    platform::render::register_types(tw.registry());
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [ { "name": "Rain", "components": [
        { "type": "ParticleSystem", "emission_rate": 200, "lifetime": 1, "max_particles": 400 } ] } ] })"));
    RecordingLoops loops;
    SoundDirector sound{tw.world(), &loops};
    VehicleDriver driver{tw.world()};
    const auto rain_after = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            tw.step();
            sound.frame(static_cast<float>(platform::test::TestWorld::kFrame), driver);
        }
        return loops[Loop::rain].volume;
    };
    const float starting = rain_after(0.2);
    const float pouring = rain_after(1.5);
    EXPECT_GT(starting, 0);
    EXPECT_LT(starting, 0.5f * pouring) << "the rain builds up";
    EXPECT_NEAR(pouring, SoundDirector::kRainVolume, 0.05f);
    tw.component<platform::render::ParticleSystem>("/Rain").stop();
    EXPECT_LT(rain_after(0.5), 0.7f * pouring) << "dying away";
    EXPECT_EQ(rain_after(1.5), 0) << "stopped";
}

// The traffic's engine is the nearest car tagged "Traffic" that a path follower drives, pitched
// by its speed; other followers (a walker nearer still) are no traffic, and a car beyond hearing
// is not heard.
TEST(SoundDirectorTraffic, TheNearestTrafficCarIsHeardPitchedByItsSpeed) {
    platform::test::TestWorld tw;
    platform::render::register_types(tw.registry());
    platform::paths::register_types(tw.registry());
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
        { "name": "Near", "components": [ { "type": "WaypointPath", "points": [[4, 0, 0], [4, 0, 400]] } ] },
        { "name": "Far", "components": [ { "type": "WaypointPath", "points": [[20, 0, 0], [20, 0, 400]] } ] },
        { "name": "Walker", "components": [ { "type": "PathFollower", "path": "/Near#WaypointPath", "speed": 1 } ] },
        { "name": "Car", "tag": "Traffic", "components": [
            { "type": "PathFollower", "path": "/Far#WaypointPath", "speed": 6 } ] } ] })"));
    RecordingLoops loops;
    SoundDirector sound{tw.world(), &loops};
    VehicleDriver driver{tw.world()};
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            tw.step();
            sound.frame(static_cast<float>(platform::test::TestWorld::kFrame), driver);
        }
    };
    frames(10);
    EXPECT_EQ(loops[Loop::traffic].clip, "car_engine");
    EXPECT_GT(loops[Loop::traffic].volume, 0);
    EXPECT_NEAR(loops[Loop::traffic].pitch, 0.8f + 6.0f / 12, 0.01f);
    frames(20 * 60);  // the car is 120 m down the road, the walker 20 m
    EXPECT_FALSE(loops[Loop::traffic].sounding());
}

}  // namespace
}  // namespace app::desktop
