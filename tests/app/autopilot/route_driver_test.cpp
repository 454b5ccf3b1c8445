// The autopilot's driving on real vehicle physics: it follows a route with a turn, keeps close to
// it, arrives and stops at its end, waits for an obstacle in its way, and stands at a place it
// must wait at (a gate, a red light, someone crossing) for as long as it must.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/bus_on_flat_ground.hpp"
#include "app/autopilot/route_driver.hpp"

namespace app::autopilot {
namespace {

using platform::Vec3;

// Distance from p to the polyline, on the ground plane.
float distance_to_route(const Vec3& p, const std::vector<Vec3>& route) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vec3 a{route[i].x, 0, route[i].z}, b{route[i + 1].x, 0, route[i + 1].z}, q{p.x, 0, p.z};
        const Vec3 ab = b - a;
        const float t = std::clamp(platform::dot(q - a, ab) / platform::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, platform::distance(q, a + ab * t));
    }
    return best;
}

class RouteDriverTest : public ::testing::Test, public test::BusOnFlatGround {
protected:
    // Drives for at most `seconds`; returns the largest distance from the route seen.
    float drive(RouteDriver& driver, double seconds,
                float obstacle = std::numeric_limits<float>::infinity()) {
        auto& bus = *tw.at("/Bus").get_component<platform::physics::VehicleController>();
        float worst = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) &&
                            !(driver.arrived() && std::abs(bus.speed_kmh()) < 0.5f);
             ++frame) {
            const auto& t = tw.at("/Bus").transform();
            bus.set_input(driver.drive({t.position(), t.forward(), bus.speed_kmh(), obstacle}));
            tw.step();
            worst = std::max(worst, distance_to_route(t.position(), route));
        }
        return worst;
    }

    std::vector<Vec3> route{{0, 0, 0}, {0, 0, 60}, {30, 0, 90}, {60, 0, 90}};
};

TEST_F(RouteDriverTest, FollowsTheRouteThroughATurnAndStopsAtItsEnd) {
    RouteDriver driver(route);
    const float worst = drive(driver, 60);
    EXPECT_TRUE(driver.arrived());
    const Vec3 end = tw.at("/Bus").transform().position();
    EXPECT_LT(platform::distance(Vec3{end.x, 0, end.z}, route.back()), 4.0f);
    EXPECT_LT(worst, 3.0f) << "stays on the road";
    EXPECT_LT(std::abs(tw.at("/Bus").get_component<platform::physics::VehicleController>()->speed_kmh()),
              0.5f);
}

TEST_F(RouteDriverTest, WaitsWhileSomethingIsInTheWayThenBacksOffToLetItGo) {
    RouteDriver driver(route);
    drive(driver, 3, 8.0f);  // a car 8 m ahead the whole time
    const float waiting_z = tw.at("/Bus").transform().position().z;
    EXPECT_LT(waiting_z, 3.0f);
    // A car that stays put may be waiting for the bus: the bus backs off a few metres.
    drive(driver, 6, 8.0f);
    EXPECT_LT(tw.at("/Bus").transform().position().z, waiting_z - 1.0f);
    EXPECT_FALSE(driver.arrived());
    // Once the way is clear it drives on to the end.
    drive(driver, 60);
    EXPECT_TRUE(driver.arrived());
}

TEST_F(RouteDriverTest, StandsShortOfAPlaceToWaitAtForAsLongAsItMustWithoutHonkingOrBackingOff) {
    RouteDriver driver(route);
    auto& bus = *tw.at("/Bus").get_component<platform::physics::VehicleController>();
    const auto& t = tw.at("/Bus").transform();
    constexpr float kFront = 6, kLine = 30;  // the bus's front bumper, and where it must wait
    float furthest = -1e9f;
    bool honked = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Observation seen{t.position(), t.forward(), bus.speed_kmh()};
        seen.stop_ahead_m = std::max(kLine - (t.position().z + kFront), 0.0f);
        const auto input = driver.drive(seen);
        honked = honked || input.horn;
        bus.set_input(input);
        tw.step();
        furthest = std::max(furthest, t.position().z);
    }
    EXPECT_LE(furthest + kFront, kLine + 0.3f) << "not past the line";
    EXPECT_GT(t.position().z + kFront, kLine - 2.5f) << "close up to it";
    EXPECT_GT(t.position().z, furthest - 0.3f) << "no backing off";
    EXPECT_LT(std::abs(bus.speed_kmh()), 0.5f);
    EXPECT_FALSE(honked);
    drive(driver, 60);  // the way is free again
    EXPECT_TRUE(driver.arrived());
}

TEST(RouteDriverAlone, ARouteWithoutLengthCountsAsArrived) {
    RouteDriver driver({{0, 0, 0}});
    EXPECT_TRUE(driver.arrived());
    EXPECT_FLOAT_EQ(driver.drive({}).brake, 1.0f);
}

}  // namespace
}  // namespace app::autopilot
