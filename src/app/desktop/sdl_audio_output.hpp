#pragma once
// SdlAudioOutput: the game's sound on the speakers. An AudioBackend for the AudioMixer (one-shot
// clips, master volume, pause-all) plus the loops the front end keeps going; it loads every WAV
// clip of a folder by its file name (engine.wav is "engine"), with the loop points of the file's
// sampler chunk when it has one, mixes with a VoiceMixer on SDL's
// audio thread and guards the mixer with SDL's device lock. This is the one file pair that talks
// to SDL's audio. open() gives nullptr (logged) when there is no audio device; the game then
// stays silent.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "app/desktop/voice_mixer.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/core/name_index.hpp"

namespace app::desktop {

class SdlAudioOutput final : public platform::audio::AudioBackend, public LoopOutput {
public:
    static std::unique_ptr<SdlAudioOutput> open(const std::filesystem::path& clips);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void play_one_shot(std::string_view clip, float volume, float pan) override;
    void set_master(float volume, bool paused) override;
    void set_loop(Loop slot, std::string_view clip, float volume, float pitch, float pan) override;
    std::size_t clip_count() const { return clips_; }

private:
    SdlAudioOutput() = default;
    static void callback(void* self, unsigned char* stream, int bytes);
    void load(const std::filesystem::path& folder, int rate);

    std::unique_ptr<VoiceMixer> mixer_;
    unsigned device_ = 0;
    int channels_ = 2;
    std::size_t clips_ = 0;
    std::unordered_set<std::string, platform::StringHash, std::equal_to<>> unknown_;  // said once each
};

}  // namespace app::desktop
