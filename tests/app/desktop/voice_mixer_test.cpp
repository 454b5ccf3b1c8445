// The software mixer: one-shots, loops with pitch, master volume and pause.
#include "app/desktop/voice_mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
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

namespace {

using app::desktop::VoiceMixer;
constexpr int kLoopTestRate = 8000;

// A sine of `hz` for `seconds` (a whole number of periods when hz * seconds is whole).
std::vector<float> sine(float hz, float seconds, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kLoopTestRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] =
            amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kLoopTestRate);
    }
    return s;
}

// The largest change from one frame to the next in channel `c` of an interleaved stereo render.
float largest_step(const std::vector<float>& out, int c) {
    float step = 0;
    for (std::size_t f = 1; f < out.size() / 2; ++f)
        step = std::max(step, std::abs(out[f * 2 + c] - out[(f - 1) * 2 + c]));
    return step;
}

float rms(const std::vector<float>& out, int c) {
    double sum = 0;
    for (std::size_t f = 0; f < out.size() / 2; ++f) sum += out[f * 2 + c] * out[f * 2 + c];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size() / 2)));
}

// The steepest a sine of this frequency and amplitude moves in one frame.
float sine_step(float hz, float amplitude) {
    return amplitude * 2 * std::numbers::pi_v<float> * hz / kLoopTestRate;
}

TEST(VoiceMixerLoops, RepeatOnlyTheirLoopStretchWithoutASeam) {
    // A lead-in of 0.1 s held at 0.9, then 0.25 s of 100 Hz (25 whole periods) to repeat.
    std::vector<float> clip(kLoopTestRate / 10, 0.9f);
    const std::vector<float> body = sine(100, 0.25f);
    clip.insert(clip.end(), body.begin(), body.end());
    struct Case {
        float pitch;
    };
    for (const Case c : {Case{1}, Case{1.37f}, Case{0.61f}}) {
        VoiceMixer m(kLoopTestRate);
        m.add_clip("hum", clip, kLoopTestRate / 10, clip.size());
        m.set_loop(Loop::engine, "hum", 1, c.pitch);
        mixed(m, static_cast<int>(0.2f / c.pitch * kLoopTestRate));  // past the lead-in and the fade-in
        const auto out = mixed(m, kLoopTestRate * 2);                // eight loops and more
        EXPECT_LT(largest_step(out, 0), sine_step(100 * c.pitch, 0.5f) * 1.05f) << "pitch " << c.pitch;
        // The lead-in does not come back.
        EXPECT_LT(*std::max_element(out.begin(), out.end()), 0.51f) << "pitch " << c.pitch;
    }
}

TEST(VoiceMixerLoops, VolumePitchAndClipChangesGlideWithoutAJump) {
    VoiceMixer m(kLoopTestRate);
    m.add_clip("low", sine(50, 1));
    m.add_clip("high", sine(200, 1));
    m.set_loop(Loop::engine, "low", 0.2f, 1);
    mixed(m, kLoopTestRate / 4);
    // Louder, higher, then another clip altogether, each at once; the output still never steps
    // further than the highest tone allows, at full volume.
    m.set_loop(Loop::engine, "low", 1, 3);
    auto out = mixed(m, kLoopTestRate / 4);
    const float bound = sine_step(200, 0.5f) * 1.05f;
    EXPECT_LT(largest_step(out, 0), bound);
    m.set_loop(Loop::engine, "high", 1, 1);
    out = mixed(m, kLoopTestRate / 4);
    EXPECT_LT(largest_step(out, 0), bound);
    EXPECT_GT(rms(out, 0), 0.3f);  // the new clip sounds at its volume once faded in
}

TEST(VoiceMixerLoops, PanSendsASoundToOneSide) {
    VoiceMixer m(kLoopTestRate);
    m.add_clip("tone", sine(100, 1));
    m.set_loop(Loop::traffic, "tone", 1, 1, -0.8f);
    mixed(m, kLoopTestRate / 10);
    auto out = mixed(m, kLoopTestRate / 2);
    EXPECT_GT(rms(out, 0), 4 * rms(out, 1));
    // Moving to the other side glides there.
    m.set_loop(Loop::traffic, "tone", 1, 1, 0.8f);
    out = mixed(m, kLoopTestRate / 2);
    EXPECT_LT(largest_step(out, 1), sine_step(100, 0.5f) * 1.2f);
    out = mixed(m, kLoopTestRate / 2);
    EXPECT_GT(rms(out, 1), 4 * rms(out, 0));
}

TEST(VoiceMixerLoops, MasterVolumeZeroSilencesLoopsAndOneShots) {
    // The player's sound switch sets the master volume to 0: nothing reaches the speakers.
    VoiceMixer m(kLoopTestRate);
    m.add_clip("tone", sine(100, 1));
    m.set_master(0, false);
    for (const Loop slot : {Loop::engine, Loop::rain, Loop::ambience, Loop::horn, Loop::traffic})
        m.set_loop(slot, "tone", 1, 1, 0.3f);
    m.play("tone", 0);  // one-shots arrive with the master volume in them
    const auto out = mixed(m, kLoopTestRate / 2);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), 0.0f);
}

}  // namespace
