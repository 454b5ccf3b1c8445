// A traffic agent speeds up to its cruise speed, steers through a corner, reports its motion
// every frame, stops and goes again when game code overrides its speed, and gives way at its
// kerbs to the bus.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/paths/register_types.hpp"
#include "platform/paths/traffic_agent.hpp"
#include "support/test_world.hpp"

namespace platform::paths {
namespace {

// 10 m north (+Z), then a right turn and 10 m east (+X).
constexpr const char* kScene = R"({ "format": 1, "objects": [
    { "name": "Sidewalk", "components": [ { "type": "WaypointPath", "waypoints": ["/Sidewalk/A", "/Sidewalk/B", "/Sidewalk/C"] } ],
      "children": [ { "name": "A" }, { "name": "B", "position": [0, 0, 10] }, { "name": "C", "position": [10, 0, 10] } ] },
    { "name": "Walker", "components": [ { "type": "TrafficAgent", "path": "/Sidewalk#WaypointPath", "cruise_speed": 2,
        "acceleration": 1, "braking": 4, "turn_speed": 90, "max_steer_angle": 45, "loop": false } ] } ] })";

TEST(TrafficAgent, ReportsSpeedAndSteeringAndObeysSpeedOverrides) {
    test::TestWorld tw;
    register_types(tw.registry());
    ASSERT_TRUE(tw.load(kScene));
    auto& agent = tw.component<TrafficAgent>("/Walker");
    const Transform& body = tw.at("/Walker").transform();
    std::vector<AgentMotion> reports;
    agent.on_motion([&](const AgentMotion& m) { reports.push_back(m); });

    tw.step_seconds(1);
    EXPECT_EQ(reports.size(), 60u) << "one report a frame";
    EXPECT_NEAR(agent.speed(), 1, 0.02f);
    EXPECT_NEAR(agent.steering(), 0, 1e-4f);
    tw.step_seconds(2);
    EXPECT_NEAR(agent.speed(), 2, 1e-4f) << "held at the cruise speed";

    // Through the corner at about 6 s: steering goes right (positive), then straightens.
    const std::size_t before_corner = reports.size();
    tw.step_seconds(5);
    auto [low, high] = std::minmax_element(
        reports.begin() + static_cast<std::ptrdiff_t>(before_corner), reports.end(),
        [](const AgentMotion& a, const AgentMotion& b) { return a.steering < b.steering; });
    EXPECT_GT(high->steering, 0.9f);
    EXPECT_GT(low->steering, -0.01f) << "never steers left on a right turn";
    EXPECT_NEAR(agent.steering(), 0, 1e-3f);
    EXPECT_GT(dot(body.forward(), {1, 0, 0}), 0.9999f);
    EXPECT_EQ(reports.back().speed, agent.speed());

    // Game code stops it (a pedestrian crossing in front of the bus), then lets it go.
    agent.stop();
    EXPECT_TRUE(agent.speed_overridden());
    tw.step_seconds(0.25);
    EXPECT_NEAR(agent.speed(), 1, 0.02f) << "brakes at its braking rate";
    tw.step_seconds(0.5);
    EXPECT_EQ(agent.speed(), 0);
    const Vec3 stopped = body.position();
    tw.step_seconds(1);
    EXPECT_EQ(body.position(), stopped);
    EXPECT_EQ(reports.back().speed, 0);

    agent.clear_speed_override();
    tw.step_seconds(1);
    EXPECT_NEAR(agent.speed(), 1, 0.02f);
    tw.step_seconds(6);
    EXPECT_TRUE(agent.finished());
    EXPECT_EQ(agent.speed(), 0);
    EXPECT_NEAR(distance(body.position(), {10, 0, 10}), 0, 1e-4f);
}

TEST(TrafficAgent, CodeBuiltAgentKeepsThePlaceItWasGiven) {
    test::TestWorld tw;
    auto& block = tw.world().create_object("Block").add_component<WaypointPath>();
    block.points = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
    block.closed = true;
    auto& agent = tw.world().create_object("Car").add_component<TrafficAgent>();
    agent.acceleration = 0;
    agent.set_path(&block, 2);
    tw.step();
    EXPECT_EQ(agent.target_index(), 3u) << "start keeps the path and waypoint set by code";
    EXPECT_NEAR(distance(tw.at("/Car").transform().position(), {20 - 1.4f / 60, 0, 20}), 0, 1e-4f);
}

// A walker that crosses a road from x = -6 to x = 6 (waypoints 1 and 2 are the kerbs) and back
// on the same line; it gives way at the kerbs to the object tagged "Player".
constexpr const char* kCrossing = R"({ "format": 1, "objects": [
    { "name": "Walk", "components": [ { "type": "WaypointPath",
        "points": [[-9, 0, 0], [-6, 0, 0], [6, 0, 0], [9, 0, 0]], "closed": true } ] },
    { "name": "Walker", "components": [ { "type": "TrafficAgent", "path": "/Walk#WaypointPath", "cruise_speed": 1.5,
        "acceleration": 0, "braking": 0, "loop": true, "wait_at": [1], "give_way_tag": "Player",
        "give_way_distance": 20 } ] },
    { "name": "Bus", "tag": "Player", "position": [0, 0, 200] } ] })";

TEST(TrafficAgent, WaitsAtTheKerbWhileTheBusIsNearAndNeverHalfwayAcross) {
    struct Case {
        const char* name;
        float bus_z_at_kerb;  // where the bus is when the walker reaches the first kerb
        bool waits;
    };
    const Case cases[] = {
        {"bus near: waits", 12, true},
        {"bus far: walks on", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld tw;
        register_types(tw.registry());
        ASSERT_TRUE(tw.load(kCrossing));
        auto& agent = tw.component<TrafficAgent>("/Walker");
        Transform& bus = tw.at("/Bus").transform();
        const Transform& walker = tw.at("/Walker").transform();
        bus.set_position({0, 0, c.bus_z_at_kerb});
        tw.step_seconds(2.5);  // 3 m at 1.5 m/s: at the kerb
        tw.step_seconds(1);
        EXPECT_EQ(agent.giving_way(), c.waits);
        if (c.waits) {
            EXPECT_NEAR(walker.position().x, -6, 0.05f) << "stands at the kerb";
            EXPECT_EQ(agent.speed(), 0);
        } else {
            EXPECT_GT(walker.position().x, -6) << "already on the road";
        }
        // The bus goes: the walker crosses. The bus coming back while it is on the road stops nothing.
        bus.set_position({0, 0, 200});
        tw.step_seconds(2);
        EXPECT_FALSE(agent.giving_way());
        const float on_road = walker.position().x;
        EXPECT_GT(on_road, -6);
        EXPECT_LT(on_road, 6);
        bus.set_position({0, 0, 5});
        tw.step_seconds(1);
        EXPECT_NEAR(walker.position().x, on_road + 1.5f, 0.05f) << "keeps walking across";
        // An inactive object with the tag is no one to wait for.
        tw.at("/Bus").set_active(false);
        tw.step_seconds(20);
        EXPECT_FALSE(agent.giving_way());
    }
}

}  // namespace
}  // namespace platform::paths
