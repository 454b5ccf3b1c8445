// Master volume and pause-all reach the backend and scale what is played.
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

}  // namespace
}  // namespace platform::audio
