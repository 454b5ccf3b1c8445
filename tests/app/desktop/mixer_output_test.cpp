// The sound output every device shares, on the clips the build synthesizes: each one loads, the
// loops keep their loop points, a one-shot and a loop sound through it, and pause-all silences them.
#include "app/desktop/mixer_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using app::desktop::Loop;

// A device that mixes when the test asks.
class TestDevice final : public app::desktop::MixerOutput {
public:
    TestDevice() : MixerOutput(48000) {}
    // The loudest sample of the next `frames` stereo frames, and the voices sounding after them.
    std::pair<float, int> pull(int frames) {
        block_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
        mix(block_.data(), frames, 2);
        float loudest = 0;
        for (float s : block_) loudest = std::max(loudest, std::abs(s));
        return {loudest, sounding()};
    }

private:
    std::vector<float> block_;
};

TEST(MixerOutput, TheBuildsClipsLoadAndPlayThroughIt) {
    TestDevice device;
    device.load_clips(BUSGAME_SOUND_DIR);
    EXPECT_EQ(device.clip_count(), 26u) << "every clip tools/synth_sounds.py writes";
    EXPECT_EQ(device.pull(256), (std::pair{0.0f, 0}));
    device.play_one_shot("coin", 1, 0);
    device.set_loop(Loop::engine, "engine", 1, 1, 0);
    device.play_one_shot("no such clip", 1, 0);  // said once in the log, plays nothing
    auto [loudest, voices] = device.pull(4800);
    EXPECT_GT(loudest, 0.05f);
    EXPECT_EQ(voices, 2);
    device.set_master(1, true);
    EXPECT_EQ(device.pull(256).first, 0.0f) << "paused: silence";
    device.set_master(1, false);
    // The engine loop keeps going long past its clip's length; the coin has ended.
    for (int i = 0; i < 20; ++i) device.pull(4800);
    std::tie(loudest, voices) = device.pull(4800);
    EXPECT_GT(loudest, 0.05f);
    EXPECT_EQ(voices, 1);
}

}  // namespace
