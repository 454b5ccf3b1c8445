/*
 * Turns requests to play into backend calls, clamping the volume and applying distance and master
 * volume on the way. Requests made while paused are dropped, not kept for later. Changes to the
 * master volume or pause are passed to the backend at once.
 */
#include "platform/audio/audio_mixer.hpp"

#include <algorithm>

namespace platform::audio {

void AudioMixer::set_master_volume(float volume) {
    master_volume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->set_master(master_volume_, paused_);
}

void AudioMixer::set_paused(bool paused) {
    paused_ = paused;
    backend_->set_master(master_volume_, paused_);
}

void AudioMixer::play_one_shot(std::string_view clip, float volume) {
    if (paused_) return;
    backend_->play_one_shot(clip, std::clamp(volume, 0.0f, 1.0f) * master_volume_, 0);
}

void AudioMixer::play_at(std::string_view clip, float volume, const Vec3& where, float reach) {
    if (paused_) return;
    const Placement heard = placement(where, reach);
    backend_->play_one_shot(clip, std::clamp(volume, 0.0f, 1.0f) * heard.gain * master_volume_, heard.pan);
}

void AudioMixer::set_listener(const Vec3& position, const Vec3& right) {
    listening_ = true;
    listener_ = position;
    right_ = right;
}

Placement AudioMixer::placement(const Vec3& where, float reach) const {
    if (!listening_) return {};
    const Vec3 away = where - listener_;
    const float distance = away.length();
    // At the listener's own spot there is no direction to pan by and the divisions below would
    // break down, so the default full gain and centred pan apply.
    if (distance <= 1e-4f) return {};
    // With reach 8, a sound 16 metres straight to the right gets gain 0.5 and pan 0.8.
    return {std::min(1.0f, reach / distance),
            kWidestPan * std::clamp(dot(away, right_) / distance, -1.0f, 1.0f)};
}

void AudioMixer::set_backend(AudioBackend& backend) {
    backend_ = &backend;
    // A new backend has not heard the earlier settings, so it is given them now.
    backend_->set_master(master_volume_, paused_);
}

}  // namespace platform::audio
