#pragma once
// TrafficAgent: a pedestrian or car of the town's traffic. It travels a WaypointPath at
// `cruise_speed`, speeding up at `acceleration` and slowing at `braking` (m/s^2; 0 changes at
// once), and turns its body towards the way it goes at up to `turn_speed` degrees per second.
// Every frame it tells its on_motion listeners its speed and steering, which game scripts use
// to drive walk animations or wheel turns. Game code may override the speed it aims for (0
// stops it at a crossing or in front of the bus) and clear the override to let it go on.
// Steering is the angle between where the body faces and where the path leads, as a fraction of
// `max_steer_angle`: -1 full left .. 1 full right.
// Giving way: arriving at one of the waypoints listed in `wait_at` (a kerb), the agent stops
// there while an active object tagged `give_way_tag` is within `give_way_distance` metres, and
// goes on once none is. It decides only at those waypoints, so it never stops halfway across.
//   { "type": "TrafficAgent", "path": "/Sidewalk#WaypointPath", "cruise_speed": 1.4, "loop": true,
//     "wait_at": [1, 6], "give_way_tag": "Player", "give_way_distance": 30 }
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/paths/path_cursor.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace platform::paths {

struct AgentMotion {
    float speed = 0;     // metres per second
    float steering = 0;  // -1 left .. 1 right
    Vec3 position;
    Vec3 facing;  // unit forward of the body
};

class TrafficAgent : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("path", path_);
        v.field("cruise_speed", cruise_speed);
        v.field("acceleration", acceleration);
        v.field("braking", braking);
        v.field("turn_speed", turn_speed);
        v.field("max_steer_angle", max_steer_angle);
        v.field("loop", loop);
        v.field("start_index", start_index);
        v.field("wait_at", wait_at);
        v.field("give_way_tag", give_way_tag);
        v.field("give_way_distance", give_way_distance);
        v.operation("Stop", &TrafficAgent::stop);
        v.operation("Go", &TrafficAgent::clear_speed_override);
    }

    void start() override;
    void update() override;

    // Aims for `speed` instead of the cruise speed until cleared.
    void set_speed_override(float speed) { override_ = speed; }
    void clear_speed_override() { override_.reset(); }
    void stop() { set_speed_override(0); }
    bool speed_overridden() const { return override_.has_value(); }
    // Standing at a `wait_at` waypoint, giving way.
    bool giving_way() const { return giving_way_; }

    float speed() const { return motion_.speed; }
    float steering() const { return motion_.steering; }
    const AgentMotion& motion() const { return motion_; }
    bool finished() const { return cursor_.finished(); }
    // Travels `path` from waypoint `index`, placed there at once (before start: instead of the fields).
    void set_path(WaypointPath* path, std::size_t index = 0);
    WaypointPath* path() const { return path_.get(); }
    std::size_t target_index() const { return cursor_.to(); }

    void on_motion(std::function<void(const AgentMotion&)> listener) {
        motion_listeners_.push_back(std::move(listener));
    }
    void on_reached(std::function<void(std::size_t)> listener) { reached_.push_back(std::move(listener)); }

    float cruise_speed = 1.4f;
    float acceleration = 2;
    float braking = 4;
    float turn_speed = 180;
    float max_steer_angle = 45;
    bool loop = true;
    int start_index = 0;
    std::vector<int> wait_at;
    std::string give_way_tag;
    float give_way_distance = 0;

private:
    // Whether an active object tagged give_way_tag is within give_way_distance.
    bool must_give_way();
    void publish(const WaypointPath& path, float dt);

    Ref<WaypointPath> path_;
    PathCursor cursor_;
    std::optional<float> override_;
    bool placed_ = false;  // set_path ran (from code, or at start from the fields)
    AgentMotion motion_;
    bool giving_way_ = false;
    std::vector<Object*> near_;  // scratch for the give-way look-up, kept between frames
    std::vector<std::function<void(const AgentMotion&)>> motion_listeners_;
    std::vector<std::function<void(std::size_t)>> reached_;
};

}  // namespace platform::paths
