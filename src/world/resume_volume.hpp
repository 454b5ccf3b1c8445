#pragma once
// How a level brings its sound back (resumevolume, the engine start, resuming from pause): to
// `volume`, unless the player muted the game with the mode hub's sound switch
// (sceneManager.mute); then the master volume is left as it is.
#include "platform/core/component.hpp"

namespace platform {
class World;
}

namespace world {

void resume_master_volume(platform::World& world, float volume = 1.0f);

// resumevolume: on its first frame, full master volume unless the player muted the game.
class resumevolume final : public platform::Component {
public:
    void start() override { resume_master_volume(world()); }
};

}  // namespace world
