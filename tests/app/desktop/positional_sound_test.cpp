// Positional sound as heard: a clip placed to the listener's left through the game's AudioMixer
// comes out of the voice mixer louder on the left channel, and the other way round.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "app/desktop/voice_mixer.hpp"
#include "platform/audio/audio_mixer.hpp"

namespace {

using app::desktop::VoiceMixer;

constexpr int kPlacedRate = 8000;

// The speakers' side of the AudioMixer: the voice mixer, as SdlAudioOutput feeds it.
class MixerBackend final : public platform::audio::AudioBackend {
public:
    explicit MixerBackend(VoiceMixer& mixer) : mixer_(mixer) {}
    void play_one_shot(std::string_view clip, float volume, float pan) override {
        mixer_.play(clip, volume, pan);
    }
    void set_master(float volume, bool paused) override { mixer_.set_master(volume, paused); }

private:
    VoiceMixer& mixer_;
};

// Left and right loudness (RMS) of one horn played at `where`, heard from a listener at the
// origin facing +z with its right ear along `right`.
std::pair<float, float> heard(platform::Vec3 where, platform::Vec3 right) {
    VoiceMixer voices(kPlacedRate);
    std::vector<float> horn(kPlacedRate / 2);
    for (std::size_t i = 0; i < horn.size(); ++i)
        horn[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 300 * static_cast<float>(i) / kPlacedRate);
    voices.add_clip("horn", horn);
    MixerBackend backend(voices);
    platform::audio::AudioMixer audio(backend);
    audio.set_listener({0, 0, 0}, right);
    audio.play_at("horn", 1, where);
    std::vector<float> out(static_cast<std::size_t>(kPlacedRate) / 2 * 2);
    voices.mix(out.data(), kPlacedRate / 2, 2);
    double left = 0, right_sum = 0;
    for (std::size_t f = 0; f < out.size() / 2; ++f) {
        left += out[f * 2] * out[f * 2];
        right_sum += out[f * 2 + 1] * out[f * 2 + 1];
    }
    return {static_cast<float>(std::sqrt(left)), static_cast<float>(std::sqrt(right_sum))};
}

TEST(PositionalSound, ASourceOnTheLeftIsLouderInTheLeftChannel) {
    const auto [left_l, left_r] = heard({-6, 0, 2}, {1, 0, 0});
    EXPECT_GT(left_l, 3 * left_r);
    const auto [right_l, right_r] = heard({6, 0, 2}, {1, 0, 0});
    EXPECT_GT(right_r, 3 * right_l);
    // The listener turned round: the same source is now on its right.
    const auto [turned_l, turned_r] = heard({-6, 0, 2}, {-1, 0, 0});
    EXPECT_GT(turned_r, 3 * turned_l);
    // Ahead, both sides alike; farther away, quieter.
    const auto [ahead_l, ahead_r] = heard({0, 0, 5}, {1, 0, 0});
    EXPECT_NEAR(ahead_l, ahead_r, 1e-3f);
    const auto [far_l, far_r] = heard({0, 0, 40}, {1, 0, 0});
    EXPECT_LT(far_l, 0.5f * ahead_l);
    EXPECT_NEAR(far_l, far_r, 1e-3f);
}

}  // namespace
