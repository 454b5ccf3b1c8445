#pragma once
// RouteDriver: the autopilot's hands and feet. Given what a driver sees each step (where the bus
// is, where it faces, how fast it goes, how far the nearest obstacle ahead is) and the level's
// route (a polyline from the start through the stops to the goal), it decides the same
// DrivingInput a player gives: steer along an arc through a point ahead on the route (pure
// pursuit, with the bus's wheelbase deciding the steering angle of that arc), keep a
// cruising speed, slow for sharp turns and for the end of the route, brake for traffic, and
// hold still once it has arrived. A car that stays in the way (it may be waiting for the bus to
// clear its own path) gets a honk, and then the bus backs off a few metres to let it go; a bus
// that pushes without moving (its nose against a wall) backs off and swings its nose round.
// Where the bus must wait (a gate, a red light, someone on the road) it slows to stand still
// short of the place and waits there, however long, with the brake held.
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/driving_input.hpp"

namespace app::autopilot {

struct Observation {
    platform::Vec3 position;
    platform::Vec3 forward;  // unit vector the bus faces
    float speed_kmh = 0;     // signed, positive forward
    float obstacle_ahead_m = std::numeric_limits<float>::infinity();
    // Metres to where the bus must stand still (a boom down, a red light, someone crossing);
    // unlike an obstacle, waiting there is no reason to honk or back off.
    float stop_ahead_m = std::numeric_limits<float>::infinity();
    float steer_limit_deg = 30;  // the largest steering angle at this speed
    float dt = 1.0f / 60;        // seconds since the last observation
};

// The distance from the bus's rear axle to its steered axle, which fixes how tight it turns.
struct BusGeometry {
    float wheelbase_m = 6.8f;
};

class RouteDriver {
public:
    explicit RouteDriver(std::vector<platform::Vec3> route, BusGeometry geometry = {});

    platform::physics::DrivingInput drive(const Observation& seen);

    bool arrived() const { return arrived_; }
    // A second try: slower, and aiming closer ahead, so the bus hugs the line through bends.
    void drive_carefully() {
        cruise_kmh = 20;
        lookahead_scale_ = 0.8f;
    }
    // Distance left along the route from the last observed position.
    float remaining_m() const { return remaining_; }

    float cruise_kmh = 28;
    float approach_kmh = 5;       // speed on the last metres
    float arrive_radius_m = 1.5;  // the end point counts as reached within this distance
    float stop_for_obstacle_m = 14;
    float patience_s = 3;     // standing behind an obstacle this long, the bus backs off
    float back_off_s = 2.5f;  // for this long
    float stop_decel = 1.6f;  // m/s^2 a bus slows at for a place it must wait at

private:
    // The point the bus steers at: `lookahead` metres along the route past the nearest point.
    platform::Vec3 aim_point(const platform::Vec3& position, float lookahead);
    void update_progress(const platform::Vec3& position);

    std::vector<platform::Vec3> route_;
    BusGeometry geometry_;
    std::size_t segment_ = 0;  // the route segment the bus is on
    float remaining_ = 0;
    bool arrived_ = false;
    float waited_s_ = 0;    // standing behind an obstacle
    float backing_s_ = 0;   // left of backing off
    float back_steer_ = 0;  // steering while backing off
    float stuck_s_ = 0;
    float lookahead_scale_ = 1;  // pushing without moving
};

}  // namespace app::autopilot
