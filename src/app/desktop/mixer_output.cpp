/*
 * Passes the game's sound requests to one mixer, holding the device lock around each change so
 * that a device mixing on its own thread never meets a half-made one. Clips are stored under their
 * file stem, the name that later play and loop requests use. File reading and logging stay outside
 * the lock.
 */
#include "app/desktop/mixer_output.hpp"

#include <system_error>

#include "app/desktop/wav_clip.hpp"
#include "platform/core/log.hpp"

namespace app::desktop {

void MixerOutput::load_clips(const std::filesystem::path& folder) {
    std::error_code ec;
    std::size_t looped = 0;
    // With ec given, a folder that cannot be opened yields an empty range instead of an exception,
    // and ends in the warning below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".wav") continue;
        std::string error;
        auto clip = read_wav_clip(entry.path(), mixer_.rate(), error);
        if (!clip) {
            platform::log::warning("sound {} cannot be read: {}", entry.path().string(), error);
            continue;
        }
        if (clip->loop_end > 0) ++looped;
        lock_device();
        mixer_.add_clip(entry.path().stem().string(), std::move(clip->samples), clip->loop_start,
                        clip->loop_end);
        unlock_device();
        ++clips_;
    }
    if (clips_ == 0) {
        platform::log::warning("no sound clips in {}", folder.string());
    } else {
        platform::log::info("sound: {} clips from {}, {} with loop points", clips_, folder.string(), looped);
    }
}

void MixerOutput::play_one_shot(std::string_view clip, float volume, float pan) {
    lock_device();
    const bool known = mixer_.play(clip, volume, pan);
    unlock_device();
    // The insert succeeds only the first time a name is seen, which limits the warning to once per
    // clip.
    if (!known && unknown_.insert(std::string(clip)).second) {
        platform::log::warning("no sound clip \"{}\"", clip);
    }
}

void MixerOutput::set_master(float volume, bool paused) {
    lock_device();
    mixer_.set_master(volume, paused);
    unlock_device();
}

void MixerOutput::set_loop(Loop slot, std::string_view clip, float volume, float pitch, float pan) {
    lock_device();
    mixer_.set_loop(slot, clip, volume, pitch, pan);
    unlock_device();
}

}  // namespace app::desktop
