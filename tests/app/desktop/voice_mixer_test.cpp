// The software mixer: one-shots, loops with pitch, master volume and pause.
#include "app/desktop/voice_mixer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::desktop::Loop;
using app::desktop::VoiceMixer;

std::vector<float> mixed(VoiceMixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 9.0f);
    m.mix(out.data(), frames, 2);
    return out;
}

TEST(VoiceMixer, OneShotsPlayOnceAtTheirVolume) {
    VoiceMixer m(1000);
    m.add_clip("tick", {0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(m.play("nothing", 1));
    ASSERT_TRUE(m.play("tick", 0.5f));
    const auto out = mixed(m, 5);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);  // both channels
    EXPECT_FLOAT_EQ(out[4], 0.25f);
    EXPECT_FLOAT_EQ(out[6], 0);  // done after three frames
    // Two at once add up, and the sum is clipped.
    m.play("tick", 1);
    m.play("tick", 1);
    m.play("tick", 1);
    EXPECT_FLOAT_EQ(mixed(m, 1)[0], 1);
}

TEST(VoiceMixer, LoopsGlideToVolumeFollowPitchAndMaster) {
    VoiceMixer m(1000);  // the glide takes 10 frames at this rate
    m.add_clip("hum", std::vector<float>(8, 1.0f));
    m.set_loop(Loop::engine, "hum", 1, 1);
    auto out = mixed(m, 40);
    EXPECT_NEAR(out[0], 0.1f, 1e-4);
    EXPECT_FLOAT_EQ(out[39 * 2], 1);  // keeps going past the clip's end
    m.set_master(0.5f, false);
    EXPECT_FLOAT_EQ(mixed(m, 1)[0], 0.5f);
    m.set_master(1, true);
    EXPECT_FLOAT_EQ(mixed(m, 4)[0], 0);  // paused: silence
    m.set_master(1, false);
    m.set_loop(Loop::engine, "", 0, 1);
    out = mixed(m, 40);
    EXPECT_FLOAT_EQ(out[39 * 2], 0);  // faded out
}

TEST(VoiceMixer, PitchSpeedsThroughTheClip) {
    VoiceMixer m(1000);
    m.add_clip("ramp", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    m.set_loop(Loop::rain, "ramp", 1, 2);
    m.set_loop(Loop::rain, "ramp", 1, 2);  // the same clip again does not restart it
    const auto out = mixed(m, 3);
    // Positions 0, 2, 4 at the rising glide volume (0.1, 0.2, 0.3).
    EXPECT_NEAR(out[2], 0.2f * 0.2f, 1e-4);
    EXPECT_NEAR(out[4], 0.4f * 0.3f, 1e-4);
}

}  // namespace
