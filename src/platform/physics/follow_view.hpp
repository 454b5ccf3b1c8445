#pragma once
// FollowView: one of the driving camera's views, where it sits relative to the vehicle and how
// closely it keeps up. driving_views() is the table of the four views the camera switch steps
// through, with each view's tuning; the few values that hold for every view (the speed cap, the
// sphere kept clear of walls and ground) are FollowCamera's constants.
#include <string>
#include <vector>

namespace platform::physics {

struct FollowView {
    std::string name;
    float distance = 8;     // metres behind the target, along the camera's (lagging) heading
    float height = 3;       // metres above the target's origin
    float look_height = 1;  // the point looked at: this far above the target's origin...
    float look_ahead = 0;   // ...and this far ahead of it along the heading
    // Growth with the target's speed (per metre per second, up to FollowCamera::kTopSpeed):
    // faster driving pulls the camera back and lifts it, so more road ahead shows.
    float distance_per_speed = 0;
    float height_per_speed = 0;
    float damping = 5;          // position: the part of the gap closed each second, as a rate (0: rigid)
    float heading_damping = 3;  // how fast the heading behind the target catches up with a turn (0: rigid)
    bool seat = false;          // rides rigidly at the target's "DriverSeat", looking along its forward

    friend bool operator==(const FollowView&, const FollowView&) = default;

    template <class V>
    void describe(V& v) {
        v.field("name", name);
        v.field("distance", distance);
        v.field("height", height);
        v.field("look_height", look_height);
        v.field("look_ahead", look_ahead);
        v.field("distance_per_speed", distance_per_speed);
        v.field("height_per_speed", height_per_speed);
        v.field("damping", damping);
        v.field("heading_damping", heading_damping);
        v.field("seat", seat);
    }
};

inline std::vector<FollowView> driving_views() {
    return {
        // Chase: low behind the bus; it swings wide in a turn so the bus's angle to the road
        // shows, and backs off and rises at speed.
        {.name = "chase",
         .distance = 14,
         .height = 4.8f,
         .look_height = 1.8f,
         .look_ahead = 3,
         .distance_per_speed = 0.22f,
         .height_per_speed = 0.08f,
         .damping = 4,
         .heading_damping = 2.2f,
         .seat = false},
        // High rear: steeply above and behind, for backing into a space; stays close to the
        // bus's heading and barely grows with speed (parking is slow).
        {.name = "high",
         .distance = 9,
         .height = 10,
         .look_height = 0,
         .look_ahead = 2,
         .distance_per_speed = 0.05f,
         .height_per_speed = 0.05f,
         .damping = 5,
         .heading_damping = 4,
         .seat = false},
        // Top-down: straight above the bus, its nose up the screen, to line up in the marked spot.
        {.name = "top",
         .distance = 0,
         .height = 26,
         .look_height = 0,
         .look_ahead = 0,
         .distance_per_speed = 0,
         .height_per_speed = 0.15f,
         .damping = 6,
         .heading_damping = 5,
         .seat = false},
        // Driver's seat: at the windscreen, looking down the road.
        {.name = "seat",
         .distance = 0,
         .height = 0,
         .look_height = 0,
         .look_ahead = 0,
         .distance_per_speed = 0,
         .height_per_speed = 0,
         .damping = 0,
         .heading_damping = 0,
         .seat = true},
    };
}

}  // namespace platform::physics
