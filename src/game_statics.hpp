#pragma once
// The process-wide statics of the whole game (every subsystem's, and the engine's that the game
// sets), put back to their start values. A run does this before its first scene; every test
// fixture does it so that no test sees what another left behind.
#include "platform/core/random_seeds.hpp"

namespace game {

void reset_statics();
// Seeds the random engines that live in statics from the run's seeds (after reset_statics).
void seed_statics(const platform::RandomSeeds& seeds);

}  // namespace game
