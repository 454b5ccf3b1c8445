#include "app/desktop/sdl_audio_output.hpp"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/core/log.hpp"

namespace app::desktop {

namespace {

std::uint32_t le32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    return v;
}

// The first loop of a WAV file's sampler ("smpl") chunk, in the file's frames: where it starts
// and one past its last frame. Nothing when the file has none.
struct LoopPoints {
    std::uint32_t start, end;
};
std::optional<LoopPoints> sampler_loop(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = le32(bytes, at + 4);
        if (std::string_view(&bytes[at], 4) == "smpl" && size >= 60 && at + 8 + 60 <= bytes.size() &&
            le32(bytes, at + 8 + 28) > 0) {
            // 36 bytes of header, then loops of 24 bytes: id, type, start, end (inclusive), ...
            return LoopPoints{le32(bytes, at + 8 + 44), le32(bytes, at + 8 + 48) + 1};
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(const std::filesystem::path& clips) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::log::warning("no sound: SDL audio does not start ({})", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput);
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = out.get();
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (out->device_ == 0) {
        platform::log::warning("no sound: no audio device ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->channels_ = have.channels;
    out->mixer_ = std::make_unique<VoiceMixer>(have.freq);
    out->load(clips, have.freq);
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::load(const std::filesystem::path& folder, int rate) {
    std::error_code ec;
    std::size_t looped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".wav") continue;
        SDL_AudioSpec format{};
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        if (!SDL_LoadWAV(entry.path().c_str(), &format, &data, &bytes)) {
            platform::log::warning("sound {} cannot be read: {}", entry.path().string(), SDL_GetError());
            continue;
        }
        // Converted once to mono floats at the device's rate.
        SDL_AudioCVT cvt;
        SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, rate);
        std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
        SDL_memcpy(buffer.data(), data, bytes);
        SDL_FreeWAV(data);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) continue;
        const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
        std::vector<float> samples(converted / sizeof(float));
        SDL_memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
        // Loop points move with the rate change.
        std::size_t loop_start = 0, loop_end = 0;
        if (const auto loop = sampler_loop(entry.path())) {
            ++looped;
            const double scale = static_cast<double>(rate) / format.freq;
            loop_start = static_cast<std::size_t>(std::lround(loop->start * scale));
            loop_end = static_cast<std::size_t>(std::lround(loop->end * scale));
        }
        mixer_->add_clip(entry.path().stem().string(), std::move(samples), loop_start, loop_end);
        ++clips_;
    }
    if (clips_ == 0) {
        platform::log::warning("no sound clips in {}", folder.string());
    } else {
        platform::log::info("sound: {} clips from {}, {} with loop points", clips_, folder.string(), looped);
    }
}

void SdlAudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / out->channels_;
    out->mixer_->mix(reinterpret_cast<float*>(stream), frames, out->channels_);
}

void SdlAudioOutput::play_one_shot(std::string_view clip, float volume, float pan) {
    SDL_LockAudioDevice(device_);
    const bool known = mixer_->play(clip, volume, pan);
    SDL_UnlockAudioDevice(device_);
    if (!known && unknown_.insert(std::string(clip)).second) {
        platform::log::warning("no sound clip \"{}\"", clip);
    }
}

void SdlAudioOutput::set_master(float volume, bool paused) {
    SDL_LockAudioDevice(device_);
    mixer_->set_master(volume, paused);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::set_loop(Loop slot, std::string_view clip, float volume, float pitch, float pan) {
    SDL_LockAudioDevice(device_);
    mixer_->set_loop(slot, clip, volume, pitch, pan);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace app::desktop
