/*
 * Requests the next scene, either after a countdown or at once.
 */
#include "progress/timed_scene_change.hpp"

#include "platform/core/world.hpp"

namespace progress {

void loading::update() {
    auto& time = world().time();
    // Set on every frame, so a zero scale left by an earlier scene does not last.
    time.time_scale = 1;
    Timer -= time.delta_time;
    if (Timer < 0) world().load_scene("main_menu");
}

void loadscreeen::start() {
    world().load_scene("playarea 2");
}

}  // namespace progress
