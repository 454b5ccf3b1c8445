/*
 * Forwards clips to the world's mixer with the source's own volume multiplied in; an empty clip
 * name or a world without a mixer makes the call do nothing.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/world.hpp"

namespace platform::audio {

void AudioSource::play_one_shot(std::string_view clip_name, float scale) const {
    if (clip_name.empty()) return;
    // The mixer clamps the product: scale 2 at volume 0.4 gives 0.8, at volume 1 it gives 1.
    if (AudioMixer* mixer = world().services().audio) mixer->play_one_shot(clip_name, scale * volume);
}

void AudioSource::play_at(std::string_view clip_name, float scale, const Vec3& where, float reach) const {
    if (clip_name.empty()) return;
    if (AudioMixer* mixer = world().services().audio) mixer->play_at(clip_name, scale * volume, where, reach);
}

void AudioSource::play_placed(std::string_view clip_name, float scale) const {
    play_at(clip_name, scale, transform().position(), AudioMixer::kDefaultReach);
}

}  // namespace platform::audio
