/*
 * Checks the mute flag before touching the mixer, and does nothing without an audio service, so
 * callers need neither check.
 */
#include "world/resume_volume.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/world.hpp"
#include "progress/scene_manager.hpp"

namespace world {

void resume_master_volume(platform::World& world, float volume) {
    if (progress::sceneManager::mute) return;
    if (auto* mixer = world.services().audio) mixer->set_master_volume(volume);
}

}  // namespace world
