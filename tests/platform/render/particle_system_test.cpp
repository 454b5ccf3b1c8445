// Particle systems emit at their rate within their capacity, stop, and run out on the fake clock.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/render/particle_system.hpp"
#include "platform/render/register_types.hpp"
#include "support/test_world.hpp"

namespace platform::render {
namespace {

// Loads a scene with one particle system and drives it with the test world's clock, checking how
// many particles live at each stage. The table's rows run a looping emitter until births and
// deaths balance, then stop it and wait for the last particle to expire. The other test follows an
// emitter that does not loop through its end, a burst, a clear and a restart. The order of those
// steps matters, since each one starts from the particles and the playing state the one before
// left behind.
struct EmissionCase {
    const char* name;
    float rate, lifetime;
    int max_particles;
    std::size_t steady;  // particles alive once births and deaths balance
};

class ParticleEmissionTest : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(ParticleEmissionTest, StaysWithinRateAndCapacityThenRunsOut) {
    const EmissionCase& c = GetParam();
    test::TestWorld tw;
    register_types(tw.registry());
    // The text goes through fmt::format, so the JSON's own braces are doubled and only the three
    // single pairs are filled in.
    ASSERT_TRUE(tw.load(fmt::format(R"({{ "format": 1, "objects": [ {{ "name": "Rain", "euler": [90, 0, 0],
        "components": [ {{ "type": "ParticleSystem", "shape": "box", "box_size": [10, 10, 0], "speed": 10,
                           "emission_rate": {}, "lifetime": {}, "max_particles": {} }} ] }} ] }})",
                                    c.rate, c.lifetime, c.max_particles)));
    auto& rain = tw.component<ParticleSystem>("/Rain");
    EXPECT_TRUE(rain.is_playing()) << "plays on awake";

    std::size_t most = 0;
    for (int frame = 0; frame < 180; ++frame) {
        tw.step();
        // Keeps the highest count over all frames, because a brief overshoot of the capacity would
        // not show in the count at the end.
        most = std::max(most, rain.particle_count());
    }
    EXPECT_LE(most, static_cast<std::size_t>(c.max_particles));
    // Births and deaths happen on whole frames, so the count may waver by a particle or two around
    // the steady value.
    EXPECT_NEAR(static_cast<double>(rain.particle_count()), static_cast<double>(c.steady), 2.0);
    // The emitter is turned to face down: particles fall from their box.
    for (const Particle& p : rain.particles()) {
        // The 90 degree turn about x points the emitter's forward axis down, so a speed of 10
        // becomes a y velocity of -10.
        EXPECT_NEAR(p.velocity.y, -10, 1e-3f);
        EXPECT_LE(p.position.y, 1e-3f);
    }

    rain.stop();
    EXPECT_FALSE(rain.is_playing());
    EXPECT_TRUE(rain.is_alive()) << "living particles run out after a stop";
    // The youngest particle may have been born just before the stop, so the wait is a whole
    // lifetime and a little more.
    tw.step_seconds(c.lifetime + 0.1);
    EXPECT_EQ(rain.particle_count(), 0u);
    EXPECT_FALSE(rain.is_alive());
}

// The steady count is rate x lifetime, held to the capacity: 60 x 0.5 = 30, 300 x 2 = 600 cut to
// 50, and 6 x 1 = 6.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleEmissionTest,
                         ::testing::Values(EmissionCase{"balanced", 60, 0.5f, 1000, 30},
                                           EmissionCase{"capped", 300, 2, 50, 50},
                                           EmissionCase{"sparse", 6, 1, 100, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystem, OneShotEmitsForItsDurationAndBurstsFitTheRoom) {
    test::TestWorld tw;
    register_types(tw.registry());
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [ { "name": "Puff", "components": [
        { "type": "ParticleSystem", "looping": false, "duration": 0.5, "emission_rate": 40, "lifetime": 3,
          "max_particles": 100 } ] } ] })"));
    auto& puff = tw.component<ParticleSystem>("/Puff");
    // One second outlasts the 0.5 s duration but not the 3 s lifetime, so all 40 x 0.5 = 20
    // particles are still there to count.
    tw.step_seconds(1);
    EXPECT_FALSE(puff.is_playing());
    EXPECT_NEAR(static_cast<double>(puff.particle_count()), 20.0, 1.0);

    // A burst works on a system that has finished playing. Only the 80 free places are filled and
    // the rest of the 500 are dropped.
    puff.emit(500);
    EXPECT_EQ(puff.particle_count(), 100u);
    puff.clear();
    EXPECT_FALSE(puff.is_alive());
    puff.play();
    // A quarter of a second at 40 a second gives 10; if the old duration still counted as spent,
    // there would be none.
    tw.step_seconds(0.25);
    EXPECT_NEAR(static_cast<double>(puff.particle_count()), 10.0, 1.0) << "play starts the duration over";
}

}  // namespace
}  // namespace platform::render
