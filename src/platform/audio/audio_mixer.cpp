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
    backend_->play_one_shot(clip, std::clamp(volume, 0.0f, 1.0f) * master_volume_);
}

void AudioMixer::set_backend(AudioBackend& backend) {
    backend_ = &backend;
    backend_->set_master(master_volume_, paused_);
}

}  // namespace platform::audio
