#include "world/pause_script.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "world/resume_volume.hpp"

namespace world {

void PauseScript::start() {
    apply(1, 1);
    paused = false;
}

void PauseScript::pause() {
    paused = !paused;
    if (paused) {
        apply(kPausedTimeScale, 0);
    } else {
        apply(1, 1);
    }
    platform::show(pausemenu, paused);
}

void PauseScript::apply(float time_scale, float volume) {
    world().time().time_scale = time_scale;
    // Silencing always works; sound comes back only if the player has not muted the game.
    if (volume > 0) {
        resume_master_volume(world(), volume);
    } else if (auto* mixer = world().services().audio) {
        mixer->set_master_volume(volume);
    }
}

}  // namespace world
