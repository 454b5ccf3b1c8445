#pragma once
// SdlAudioOutput: the game's sound on the speakers. A MixerOutput (the clips, one-shots, master
// volume, pause-all and the front end's loops) whose VoiceMixer runs on SDL's audio thread,
// guarded by SDL's device lock. This is the one file pair that talks to SDL's audio. open()
// gives nullptr (logged) when there is no audio device; the game then stays silent.
#include <filesystem>
#include <memory>

#include "app/desktop/mixer_output.hpp"

namespace app::desktop {

class SdlAudioOutput final : public MixerOutput {
public:
    // The rate the mixer runs at; SDL converts it to the device's own.
    static constexpr int kRate = 44100;

    static std::unique_ptr<SdlAudioOutput> open(const std::filesystem::path& clips);
    ~SdlAudioOutput() override;

private:
    SdlAudioOutput() : MixerOutput(kRate) {}
    static void callback(void* self, unsigned char* stream, int bytes);
    void lock_device() override;
    void unlock_device() override;

    unsigned device_ = 0;
    int channels_ = 2;
};

}  // namespace app::desktop
