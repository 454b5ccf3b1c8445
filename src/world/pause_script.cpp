#include "world/pause_script.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"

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
    if (auto* mixer = world().services().audio) mixer->set_master_volume(volume);
}

}  // namespace world
