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
        {"chase", 14, 4.8f, 1.8f, 3, 0.22f, 0.08f, 4, 2.2f, false},
        // High rear: steeply above and behind, for backing into a space; stays close to the
        // bus's heading and barely grows with speed (parking is slow).
        {"high", 9, 10, 0, 2, 0.05f, 0.05f, 5, 4, false},
        // Top-down: straight above the bus, its nose up the screen, to line up in the marked spot.
        {"top", 0, 26, 0, 0, 0, 0.15f, 6, 5, false},
        // Driver's seat: at the windscreen, looking down the road.
        {"seat", 0, 0, 0, 0, 0, 0, 0, 0, true},
    };
}

}  // namespace platform::physics
