/*
 * Waits in a sequence, then looks up the audio source, so without one at that moment nothing
 * plays.
 */
#include "world/play_audio.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"

namespace world {

platform::Sequence playaudio::play_later() {
    co_await platform::wait_for(kDelay);
    if (auto* source = object().get_component<platform::audio::AudioSource>())
        source->play_one_shot(message, 1.0f);
}

}  // namespace world
