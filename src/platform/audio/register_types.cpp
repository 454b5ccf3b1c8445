/*
 * Makes the audio source component available from the registry under a fixed string.
 */
#include "platform/audio/register_types.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/reflect/type_registry.hpp"

namespace platform::audio {

void register_types(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

}  // namespace platform::audio
