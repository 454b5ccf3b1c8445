// Seeds of the random engines: a run seed gives every engine its own seed, the same in every
// run; without one the seeds differ from run to run.
#include "platform/core/random_seeds.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RandomSeeds, ARunSeedGivesEachEngineItsOwnRepeatableSeed) {
    const RandomSeeds a(7), again(7), other(8);
    EXPECT_TRUE(a.seeded());
    EXPECT_EQ(a.seed_for("AdsController"), again.seed_for("AdsController"));
    EXPECT_NE(a.seed_for("AdsController"), a.seed_for("OfflineAdDealer"));
    EXPECT_NE(a.seed_for("AdsController"), other.seed_for("AdsController"));
    EXPECT_NE(RandomSeeds(0).seed_for(""), RandomSeeds(1).seed_for(""));
}

TEST(RandomSeeds, WithoutARunSeedEveryRunDrawsFreshSeeds) {
    const RandomSeeds unseeded;
    EXPECT_FALSE(unseeded.seeded());
    // 64 random bits twice in a row are equal with chance 2^-64.
    EXPECT_NE(unseeded.seed_for("AdsController"), unseeded.seed_for("AdsController"));
}

}  // namespace
}  // namespace platform
