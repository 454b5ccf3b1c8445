#pragma once
// PathFollower: moves its object along a WaypointPath at `speed` metres per second, turning it
// to face the way it travels (at most `turn_speed` degrees per second; 0 turns at once). It
// starts at waypoint `start_index` when the component starts. Every waypoint arrived at is
// reported to on_reached listeners; at the end of the path it stops and tells on_finished
// listeners, or with `loop` goes round again. A listener that pauses the follower stops it right
// at that waypoint (a bus stop). With "fixed_update" it moves in the fixed steps
// (in step with physics), else once per frame. Pause and resume hold it in place; disabling
// the component does too.
//   { "type": "PathFollower", "path": "/Route#WaypointPath", "speed": 8, "loop": true }
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/paths/path_cursor.hpp"
#include "platform/paths/waypoint_path.hpp"

namespace platform::paths {

class PathFollower : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("path", path_);
        v.field("speed", speed);
        v.field("loop", loop);
        v.field("face_direction", face_direction);
        v.field("turn_speed", turn_speed);
        v.field("fixed_update", in_fixed_update);
        v.field("start_index", start_index);
        v.operation("Pause", &PathFollower::pause);
        v.operation("Resume", &PathFollower::resume);
    }

    void start() override;
    void update() override;
    void fixed_update() override;

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    bool finished() const { return cursor_.finished(); }
    // The waypoint it is heading for.
    std::size_t target_index() const { return cursor_.to(); }
    // Follows `path` from waypoint `index`, placed there at once (before start: instead of the fields).
    void set_path(WaypointPath* path, std::size_t index = 0);
    WaypointPath* path() const { return path_.get(); }

    void on_reached(std::function<void(std::size_t)> listener) { reached_.push_back(std::move(listener)); }
    void on_finished(std::function<void()> listener) { finished_.push_back(std::move(listener)); }

    float speed = 5;
    bool loop = false;
    bool face_direction = true;
    float turn_speed = 0;
    bool in_fixed_update = false;
    int start_index = 0;

private:
    void step(float dt);

    Ref<WaypointPath> path_;
    PathCursor cursor_;
    bool paused_ = false;
    std::uint64_t placement_ = 0;  // counts set_path calls: 0 until placed; a step notices a move
    std::vector<std::function<void(std::size_t)>> reached_;
    std::vector<std::function<void()>> finished_;
};

}  // namespace platform::paths
