#include "app/desktop/voice_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace app::desktop {

void VoiceMixer::add_clip(std::string name, std::vector<float> samples) {
    clips_[std::move(name)] = std::move(samples);
}

const std::vector<float>* VoiceMixer::find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() || it->second.empty() ? nullptr : &it->second;
}

bool VoiceMixer::play(std::string_view clip, float volume) {
    const std::vector<float>* samples = find(clip);
    if (!samples) return false;
    Voice* slot = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.clip) {
            slot = &v;
            break;
        }
        if (v.started < slot->started) slot = &v;
    }
    *slot = {samples, 0, std::clamp(volume, 0.0f, 1.0f), ++started_};
    return true;
}

void VoiceMixer::set_loop(Loop slot, std::string_view clip, float volume, float pitch) {
    LoopVoice& l = loops_[static_cast<std::size_t>(slot)];
    const std::vector<float>* samples = clip.empty() ? nullptr : find(clip);
    if (samples && samples != l.clip) {
        l.clip = samples;
        l.position = 0;
        l.volume = 0;
    }
    l.target = samples ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    l.pitch = std::clamp(pitch, 0.25f, 4.0f);
}

void VoiceMixer::set_master(float volume, bool paused) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    paused_ = paused;
}

void VoiceMixer::mix(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    if (paused_) return;
    // A 10 ms glide for loop volumes.
    const float glide = 1.0f / (0.01f * static_cast<float>(rate_));
    for (int f = 0; f < frames; ++f) {
        float sample = 0, looped = 0;
        for (Voice& v : voices_) {
            if (!v.clip) continue;
            sample += (*v.clip)[static_cast<std::size_t>(v.position)] * v.volume;
            v.position += 1;
            if (v.position >= static_cast<double>(v.clip->size())) v.clip = nullptr;
        }
        for (LoopVoice& l : loops_) {
            if (!l.clip) continue;
            l.volume += std::clamp(l.target - l.volume, -glide, glide);
            if (l.volume <= 0 && l.target <= 0) {
                l.clip = nullptr;
                continue;
            }
            const std::size_t n = l.clip->size();
            const auto i = static_cast<std::size_t>(l.position);
            const float t = static_cast<float>(l.position - static_cast<double>(i));
            const float a = (*l.clip)[i], b = (*l.clip)[(i + 1) % n];
            looped += (a + (b - a) * t) * l.volume;
            l.position = std::fmod(l.position + l.pitch, static_cast<double>(n));
        }
        // One-shot volumes arrive with the master volume in them (AudioBackend's contract).
        sample = std::clamp(sample + looped * master_, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) out[f * channels + c] = sample;
    }
}

}  // namespace app::desktop
