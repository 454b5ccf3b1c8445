#pragma once
// MixerOutput: the game's sound as a VoiceMixer renders it, whatever device plays it. It is the
// AudioBackend of the AudioMixer (one-shot clips, master volume, pause-all) and the LoopOutput
// of the front end's loops, loads every WAV clip of a folder by its file name (engine.wav is
// "engine") at the device's rate, and names each unknown clip once in the log. A device output
// (SdlAudioOutput on the desktop, WebAudioOutput in the browser) derives from it, calls mix()
// when the device wants samples and, when it mixes on a thread of its own, guards the mixer
// with lock_device()/unlock_device().
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "app/desktop/loop_output.hpp"
#include "app/desktop/voice_mixer.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/name_index.hpp"

namespace app::desktop {

class MixerOutput : public platform::audio::AudioBackend, public LoopOutput {
public:
    explicit MixerOutput(int rate) : mixer_(rate) {}
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void play_one_shot(std::string_view clip, float volume, float pan) override;
    void set_master(float volume, bool paused) override;
    void set_loop(Loop slot, std::string_view clip, float volume, float pitch, float pan) override;

    // Every .wav of `folder`; a file that cannot be read is logged and skipped.
    void load_clips(const std::filesystem::path& folder);
    std::size_t clip_count() const { return clips_; }
    int rate() const { return mixer_.rate(); }

protected:
    // `frames` frames of `channels` interleaved samples; the device's side of the mixer.
    void mix(float* out, int frames, int channels) { mixer_.mix(out, frames, channels); }
    // Voices sounding after the last mix (one-shots and loops).
    int sounding() const { return mixer_.sounding(); }
    // Around every call that changes the mixer from the game's side.
    virtual void lock_device() {}
    virtual void unlock_device() {}

private:
    VoiceMixer mixer_;
    std::size_t clips_ = 0;
    std::unordered_set<std::string, platform::StringHash, std::equal_to<>> unknown_;  // said once each
};

}  // namespace app::desktop
