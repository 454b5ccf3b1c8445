// The driven bus's sounds as the front end decides them: the air brake hisses when a held brake
// is let go (not after a tap), knocking into a wall thumps once, the tyres squeal under full
// brake or the handbrake at speed; plain driving and an ordinary turn make none of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/desktop/sound_director.hpp"
#include "app/desktop/vehicle_driver.hpp"
#include "platform/physics/bus_scene.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace app::desktop {
namespace {

using platform::physics::DrivingInput;
using platform::physics::VehicleController;

struct Manoeuvre {
    const char* name;
    float reach_kmh;    // driven up to this speed first
    DrivingInput then;  // and then this for `seconds`
    double seconds;
    int hisses;
    int thumps;
    bool squeals;  // the tyres squeal at some moment of it
};

class DriveSoundsTest : public platform::physics::test::PhysicsTest,
                        public ::testing::WithParamInterface<Manoeuvre> {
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
    SoundDirector sound{tw.world(), nullptr};
};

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
