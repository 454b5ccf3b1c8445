// Master volume and pause-all reach the backend and scale what is played; sounds with a place
// are heard from the listener.
#include <gtest/gtest.h>

#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/recording_backend.hpp"

namespace platform::audio {
namespace {

TEST(AudioMixer, MasterVolumeScalesAndPauseSilences) {
    RecordingBackend backend;
    AudioMixer mixer(backend);
    mixer.play_one_shot("horn", 0.8f);
    mixer.set_master_volume(0.5f);
    mixer.play_one_shot("horn", 0.8f);
    mixer.set_paused(true);
    mixer.play_one_shot("horn", 1.0f);
    EXPECT_TRUE(backend.paused());
    mixer.set_paused(false);
    mixer.set_master_volume(3.0f);  // clamped
    mixer.play_one_shot("click", 2.0f);
    ASSERT_EQ(backend.played().size(), 3u);
    EXPECT_FLOAT_EQ(backend.played()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(backend.played()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(backend.played()[2].volume, 1.0f);
    EXPECT_FLOAT_EQ(mixer.master_volume(), 1.0f);
    EXPECT_FLOAT_EQ(backend.master(), 1.0f);
}

TEST(AudioMixer, RecordingKeepsOnlyRecentClips) {
    RecordingBackend backend;
    AudioMixer mixer(backend);
    for (int i = 0; i < 1000; ++i) mixer.play_one_shot("tick");
    EXPECT_LE(backend.played().size(), 256u);
}

TEST(AudioMixer, PlacedSoundsPanToTheirSideAndFadeWithDistance) {
    RecordingBackend backend;
    AudioMixer mixer(backend);
    // No listener yet (headless): placed sounds play as they are.
    mixer.play_at("horn", 0.5f, {100, 0, 0});
    // A listener at (0, 0, 10) facing +z, its right ear towards +x.
    mixer.set_listener({0, 0, 10}, {1, 0, 0});
    struct Case {
        Vec3 where;
        float gain, pan;
    };
    const Case cases[] = {
        {{-5, 0, 10}, 1, -AudioMixer::kWidestPan},    // on the left, within reach
        {{40, 0, 10}, 0.2f, AudioMixer::kWidestPan},  // far on the right: reach / distance
        {{0, 0, 26}, 0.5f, 0},                        // straight ahead, twice the reach
        {{3, 0, 14}, 1, 0.6f * AudioMixer::kWidestPan},
    };
    for (const Case& c : cases) mixer.play_at("horn", 1, c.where);
    mixer.set_master_volume(0);  // the sound switch off
    mixer.play_at("horn", 1, {0, 0, 11});
    ASSERT_EQ(backend.played().size(), 6u);
    EXPECT_FLOAT_EQ(backend.played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(backend.played()[0].pan, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(backend.played()[i + 1].volume, cases[i].gain, 1e-4) << i;
        EXPECT_NEAR(backend.played()[i + 1].pan, cases[i].pan, 1e-4) << i;
    }
    EXPECT_EQ(backend.played()[5].volume, 0);
}

}  // namespace
}  // namespace platform::audio
