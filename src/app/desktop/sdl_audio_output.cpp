/*
 * Opens an SDL playback device and feeds it from the inherited mixer. SDL calls back on its own
 * thread for samples, while the game changes the mixer between the lock and unlock overrides.
 */
#include "app/desktop/sdl_audio_output.hpp"

#include <SDL2/SDL.h>

#include "platform/core/log.hpp"

namespace app::desktop {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(const std::filesystem::path& clips) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::log::warning("no sound: SDL audio does not start ({})", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput);
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    // SDL keeps this raw pointer; it stays valid when the unique_ptr is returned, since the object
    // itself does not move.
    want.userdata = out.get();
    // The device opens paused: the callback starts once the clips are in.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        platform::log::warning("no sound: no audio device ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->channels_ = have.channels;
    out->load_clips(clips);
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing the device first ends the callbacks while the base class's mixer still exists.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A buffer of 8192 bytes holds 2048 floats, or 1024 stereo frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / out->channels_;
    out->mix(reinterpret_cast<float*>(stream), frames, out->channels_);
}

void SdlAudioOutput::lock_device() {
    if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudioOutput::unlock_device() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

}  // namespace app::desktop
