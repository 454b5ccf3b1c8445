// What the autopilot waits for: a boom that is down across its road, a red light facing it,
// someone on the road in front; and what it drives past: a raised boom, a green light, a gate or
// light of the other direction, someone on the pavement or behind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/autopilot/hazard_watch.hpp"
#include "support/test_world.hpp"

namespace app::autopilot {
namespace {

using platform::Vec3;

// The bus at the origin facing +Z, its front 6 m ahead, its route straight on along x = 0; a gate
// across its road at z = 20, a signal beside the road at z = 30 facing the bus, a person at z = 15.
constexpr const char* kRoad = R"({ "format": 1, "objects": [
  { "name": "Bus", "tag": "bus" },
  { "name": "Gate", "tag": "Gate", "position": [0, 0, 20], "children": [ { "name": "Boom", "position": [4, 1, 0] } ] },
  { "name": "Signal", "tag": "Signal", "position": [5, 0, 30], "euler": [0, 180, 0],
    "children": [ { "name": "Red" }, { "name": "Green", "active": false } ] },
  { "name": "Person", "tag": "Pedestrian", "position": [0, 0, 15] } ] })";

constexpr float kFront = 6;
constexpr float kNone = std::numeric_limits<float>::infinity();

TEST(HazardWatch, WaitsForWhatBlocksItsRoadAndNothingElse) {
    struct Case {
        const char* name;
        bool boom_up, red, person;
        float person_x, gate_heading;
        float expected;  // metres from the front to where the bus must stand
    };
    const Case cases[] = {
        {"someone crossing in front", true, false, true, 1.5f, 0,
         15 - kFront - HazardWatch::kPedestrianMargin},
        {"someone on the pavement", true, false, true, 7, 0, kNone},
        {"someone waiting at the kerb", true, false, true, 4.5f, 0, kNone},
        {"a boom down", false, false, false, 0, 0, 20 - kFront - HazardWatch::kGateMargin},
        {"a boom of the other way", false, false, false, 0, 180, kNone},
        {"a red light", true, true, false, 0, 0, 30 - kFront - HazardWatch::kSignalMargin},
        {"the nearest of all", false, true, true, 0, 0, 15 - kFront - HazardWatch::kPedestrianMargin},
        {"all clear", true, false, false, 0, 0, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::test::TestWorld tw;
        ASSERT_TRUE(tw.load(kRoad));
        if (c.boom_up)
            tw.at("/Gate/Boom").transform().set_local_rotation(platform::Quat::euler_degrees({0, 0, -80}));
        tw.at("/Gate").transform().set_rotation(platform::Quat::euler_degrees({0, c.gate_heading, 0}));
        tw.at("/Signal/Red").set_active(c.red);
        tw.at("/Signal/Green").set_active(!c.red);
        tw.at("/Person").set_active(c.person);
        tw.at("/Person").transform().set_position({c.person_x, 0, 15});
        HazardWatch watch;
        watch.reset(tw.world(), {{0, 0, -10}, {0, 0, 100}});
        const float seen = watch.stop_ahead(tw.at("/Bus").transform(), kFront);
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(seen)) << seen;
        } else {
            EXPECT_NEAR(seen, c.expected, 1e-3f);
        }
    }
}

TEST(HazardWatch, WhatIsBehindTheFrontNoLongerStopsTheBus) {
    platform::test::TestWorld tw;
    ASSERT_TRUE(tw.load(kRoad));
    tw.at("/Person").set_active(false);
    tw.at("/Signal/Red").set_active(false);
    HazardWatch watch;
    watch.reset(tw.world(), {{0, 0, -10}, {0, 0, 100}});
    tw.at("/Bus").transform().set_position({0, 0, 16});  // the front is past the boom
    EXPECT_TRUE(std::isinf(watch.stop_ahead(tw.at("/Bus").transform(), kFront)));
}

}  // namespace
}  // namespace app::autopilot
