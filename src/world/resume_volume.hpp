#pragma once
// How a level brings its sound back (resumevolume, the engine start, resuming from pause): to
// `volume`, unless the player muted the game with the mode hub's sound switch
// (sceneManager.mute); then the master volume is left as it is.
namespace platform {
class World;
}

namespace world {

void resume_master_volume(platform::World& world, float volume = 1.0f);

}  // namespace world
