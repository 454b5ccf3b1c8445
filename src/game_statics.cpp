/*
 * Fans one reset out to the physics engine and six game subsystems, while seeds go to the world's
 * statics alone; a subsystem that gains statics must be added here by hand.
 */
#include "game_statics.hpp"

#include "ads/statics.hpp"
#include "garage/statics.hpp"
#include "level/statics.hpp"
#include "platform/physics/statics.hpp"
#include "progress/statics.hpp"
#include "remote/statics.hpp"
#include "world/statics.hpp"

namespace game {

void reset_statics() {
    platform::physics::reset_statics();
    progress::reset_statics();
    level::reset_statics();
    garage::reset_statics();
    world::reset_statics();
    remote::reset_statics();
    ads::reset_statics();
}

void seed_statics(const platform::RandomSeeds& seeds) {
    world::seed_statics(seeds);
}

}  // namespace game
