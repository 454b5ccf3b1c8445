/*
 * Restores static state that would otherwise carry over from one run or test to the next within
 * the same process.
 */
#include "world/statics.hpp"

#include "platform/core/random_seeds.hpp"
#include "world/caustic_decal_builder.hpp"
#include "world/changeweather.hpp"
#include "world/headlights.hpp"
#include "world/thunder_storm.hpp"

namespace world {

void reset_statics() {
    headlights::lightson = false;
    changeweather::weather.clear();
    ThunderStorm::random.seed(ThunderStorm::kDefaultSeed);
    CausticDecalBuilder::Reset();
    CausticDecalBuilder::vertex_search = VertexSearch::spatial_hash;
}

void seed_statics(const platform::RandomSeeds& seeds) {
    // Seeding before reset_statics would be lost, because the reset seeds the same engine with its
    // default.
    if (seeds.seeded()) seeds.seed(ThunderStorm::random, "ThunderStorm");
}

}  // namespace world
