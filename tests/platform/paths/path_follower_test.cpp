// Path followers reach the end in length / speed; pause, resume and speed changes hold; they face
// the way they travel and report waypoints; looping never ends.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/paths/path_follower.hpp"
#include "platform/paths/register_types.hpp"
#include "support/test_world.hpp"

namespace platform::paths {
namespace {

// An L of 20 m: 10 m along +X, then 10 m along +Z.
std::string scene(std::string_view follower_fields) {
    // Doubled braces come out as single JSON braces; the lone {} takes follower_fields. That slot
    // sits right behind the path value, so each extra field has to bring its own leading ", " or
    // the JSON breaks.
    return fmt::format(R"({{ "format": 1, "objects": [
        {{ "name": "Route", "components": [ {{ "type": "WaypointPath", "points": [[0, 0, 0], [10, 0, 0], [10, 0, 10]] }} ] }},
        {{ "name": "Bus", "components": [ {{ "type": "PathFollower", "path": "/Route#WaypointPath" {} }} ] }} ] }})",
                       follower_fields);
}

// One way to disturb a run along the 20 m route, and when the run should end. At 5 m/s the
// undisturbed run takes 20 / 5 = 4 s; finish also counts the time that act itself steps through.
struct TimingCase {
    const char* name;
    const char* fields;
    std::function<void(test::TestWorld&, PathFollower&)> act;  // after one second of travel
    double finish;                                             // seconds from the start, all told
};

class PathFollowerTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(PathFollowerTiming, ReachesTheEndOnTime) {
    const TimingCase& c = GetParam();
    test::TestWorld tw;
    register_types(tw.registry());
    ASSERT_TRUE(tw.load(scene(c.fields)));
    auto& follower = tw.component<PathFollower>("/Bus");
    std::vector<std::size_t> reached;
    // Both listeners are in place before the first step, so a report for waypoint 0 would land in
    // the list too.
    follower.on_reached([&](std::size_t i) { reached.push_back(i); });
    int finishes = 0;
    follower.on_finished([&] { ++finishes; });

    tw.step_seconds(1);
    c.act(tw, follower);
    // The clock is read after act, so seconds stepped inside it are already taken off. For the two
    // second pause it stands at 3 s, and 6 - 3 - 0.05 leaves 2.95 s to step; for the steady run it
    // is 4 - 1 - 0.05, the same.
    tw.step_seconds(c.finish - tw.world().time().real_time - 0.05);
    EXPECT_FALSE(follower.finished());
    tw.step_seconds(0.1);
    EXPECT_TRUE(follower.finished());
    EXPECT_NEAR(distance(tw.at("/Bus").transform().position(), {10, 0, 10}), 0, 1e-4f);
    // The start point is not reported as reached; the last point is, besides the separate finish
    // call.
    EXPECT_EQ(reached, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(finishes, 1);
    tw.step_seconds(1);
    EXPECT_EQ(finishes, 1) << "finishing is told once";
}

// Time spent paused or disabled is added to the 4 s, giving 6. The sped up run covers 5 m in its
// first second and the other 15 m at 10 m/s in 1.5 s, giving 2.5. The last argument turns each
// name into part of the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PathFollowerTiming,
                         ::testing::Values(TimingCase{"steady", R"(, "speed": 5)", [](auto&, auto&) {}, 4.0},
                                           TimingCase{"fixed_steps", R"(, "speed": 5, "fixed_update": true)",
                                                      [](auto&, auto&) {}, 4.0},
                                           TimingCase{"paused_two_seconds", R"(, "speed": 5)",
                                                      [](test::TestWorld& tw, PathFollower& f) {
                                                          f.pause();
                                                          // A copy, so it keeps the old place to compare with
                                                          // after the two seconds.
                                                          const Vec3 held =
                                                              tw.at("/Bus").transform().position();
                                                          tw.step_seconds(2);
                                                          EXPECT_EQ(tw.at("/Bus").transform().position(),
                                                                    held);
                                                          f.resume();
                                                      },
                                                      6.0},
                                           TimingCase{"disabled_two_seconds", R"(, "speed": 5)",
                                                      [](test::TestWorld& tw, PathFollower& f) {
                                                          // Disabling must hold the progress made so far:
                                                          // after it is enabled again the follower carries on
                                                          // from 5 m, with 15 m or 3 s to go.
                                                          f.set_enabled(false);
                                                          tw.step_seconds(2);
                                                          f.set_enabled(true);
                                                      },
                                                      6.0},
                                           TimingCase{"sped_up", R"(, "speed": 5)",
                                                      [](auto&, PathFollower& f) { f.speed = 10; }, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathFollower, FacesItsWayAndCanStopAtAWaypoint) {
    test::TestWorld tw;
    register_types(tw.registry());
    ASSERT_TRUE(tw.load(scene(R"(, "speed": 5, "turn_speed": 180)")));
    auto& follower = tw.component<PathFollower>("/Bus");
    const Transform& bus = tw.at("/Bus").transform();
    tw.step();
    EXPECT_GT(dot(bus.forward(), {1, 0, 0}), 0.9999f) << "placed at the start facing the first leg";

    // A bus stop: the listener pauses at waypoint 1, and the bus stands exactly there.
    follower.on_reached([&](std::size_t i) {
        // Pausing from inside the callback has to take effect within the same frame; travel left
        // over in that frame must not carry the bus past the corner.
        if (i == 1) follower.pause();
    });
    // Three seconds would cover 15 m, well into the second leg, so only the pause can leave the
    // bus at 10 m.
    tw.step_seconds(3);
    EXPECT_TRUE(follower.paused());
    // The target has already moved on to the next waypoint, which is why resuming heads for the
    // end and does not report waypoint 1 again.
    EXPECT_EQ(follower.target_index(), 2u);
    EXPECT_NEAR(distance(bus.position(), {10, 0, 0}), 0, 1e-5f);

    follower.resume();
    tw.step_seconds(0.25);  // turning 180 degrees a second: half way round the corner
    // 0.25 s at 180 degrees a second is 45 degrees, the direction midway between +X and +Z.
    EXPECT_NEAR(dot(bus.forward(), Vec3{1, 0, 1}.normalized()), 1, 1e-3f);
    // The remaining 45 degrees need another 0.25 s; the rest of this time checks that the turn
    // stops at +Z and does not overshoot.
    tw.step_seconds(0.5);
    EXPECT_GT(dot(bus.forward(), {0, 0, 1}), 0.9999f);
}

TEST(PathFollower, LoopsRoundAClosedPath) {
    test::TestWorld tw;
    register_types(tw.registry());
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Ring", "position": [100, 0, 0], "components": [ { "type": "WaypointPath", "closed": true,
            "points": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]] } ] },
        { "name": "Taxi", "components": [ { "type": "PathFollower", "path": "/Ring#WaypointPath", "speed": 10,
            "loop": true, "start_index": 2 } ] } ] })"));
    std::vector<std::size_t> reached;
    tw.component<PathFollower>("/Taxi").on_reached([&](std::size_t i) { reached.push_back(i); });
    // Four sides of 10 m: the closing side from the last point back to the first counts.
    EXPECT_FLOAT_EQ(tw.component<WaypointPath>("/Ring").length(), 40);
    tw.step();
    tw.step_seconds(9.5);  // two laps and a bit, from waypoint 2; the points are local to the ring
    EXPECT_FALSE(tw.component<PathFollower>("/Taxi").finished());
    // Each side takes one second, so nine waypoints are reached in the time. Index 0 follows 3
    // over the closing side, and the starting waypoint 2 appears only when the taxi comes round to
    // it.
    EXPECT_EQ(reached, (std::vector<std::size_t>{3, 0, 1, 2, 3, 0, 1, 2, 3}));
    // After waypoint 3 at local (0, 0, 10), half a second takes the taxi 5 m towards waypoint 0.
    // The single step before adds one frame of 10 / 60 = 1/6 m, hence 5 - 1/6; the ring's own
    // position adds the 100 in x.
    EXPECT_NEAR(distance(tw.at("/Taxi").transform().position(), {100, 0, 5.0f - 1.0f / 6}), 0, 0.05f);
}

}  // namespace
}  // namespace platform::paths
