#pragma once
// Puts the in-level controls' statics back to their start values (program start and every test).
namespace platform {
class RandomSeeds;
}

namespace world {
void reset_statics();
// Reseeds the storms' shared engine from a seeded run's seeds (after reset_statics); an
// unseeded run keeps the default seed.
void seed_statics(const platform::RandomSeeds& seeds);
}  // namespace world
