/*
 * Keeps the latest kKept requests in order of arrival, dropping the oldest to make room.
 */
#include "platform/audio/recording_backend.hpp"

namespace platform::audio {

void RecordingBackend::play_one_shot(std::string_view clip, float volume, float pan) {
    if (played_.size() == kKept) played_.erase(played_.begin());
    played_.push_back({std::string(clip), volume, pan});
}

}  // namespace platform::audio
