#pragma once
// An audio backend that plays nothing and remembers what it was asked to play: the headless
// game's sound, and what tests inspect.
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.hpp"

namespace platform::audio {

class RecordingBackend final : public AudioBackend {
public:
    struct Played {
        std::string clip;
        float volume;
        float pan;
    };

    void play_one_shot(std::string_view clip, float volume, float pan) override;
    void set_master(float volume, bool paused) override {
        master_ = volume;
        paused_ = paused;
    }

    const std::vector<Played>& played() const { return played_; }
    float master() const { return master_; }
    bool paused() const { return paused_; }

private:
    static constexpr std::size_t kKept = 256;  // the most recent clips, so long runs stay small
    std::vector<Played> played_;
    float master_ = 1.0f;
    bool paused_ = false;
};

}  // namespace platform::audio
