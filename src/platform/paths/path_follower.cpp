/*
 * Carries an object along a path by handing each step's distance to the cursor, then copying the
 * cursor's point and direction to the transform. Both update hooks lead to the same step, and
 * in_fixed_update picks which one acts.
 */
#include "platform/paths/path_follower.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/paths/heading.hpp"

namespace platform::paths {

void PathFollower::start() {
    if (placement_ == 0) set_path(path_.get(), static_cast<std::size_t>(std::max(0, start_index)));
}

void PathFollower::set_path(WaypointPath* path, std::size_t index) {
    path_.reset(path);
    ++placement_;
    if (!path) return;
    cursor_.reset(*path, index);
    Transform& t = transform();
    t.set_position(cursor_.position(*path));
    if (face_direction) t.set_rotation(turn_towards(t.rotation(), cursor_.direction(*path), -1));
}

void PathFollower::update() {
    if (!in_fixed_update) step(world().time().delta_time);
}

void PathFollower::fixed_update() {
    if (in_fixed_update) step(world().time().delta_time);
}

void PathFollower::step(float dt) {
    WaypointPath* path = path_.get();
    if (!path || paused_ || cursor_.finished() || dt <= 0) return;
    // A listener calling set_path resets the very cursor being advanced; the changed count ends
    // the walk and keeps the old path from overwriting the new position.
    const std::uint64_t placement = placement_;
    cursor_.advance(*path, speed * dt, loop, [&](std::size_t index) {
        for (const auto& listener : reached_) listener(index);
        return !paused_ && placement == placement_;
    });
    if (placement != placement_) return;  // a listener put it on another path
    Transform& t = transform();
    t.set_position(cursor_.position(*path));
    if (face_direction && !paused_) {
        // At turn_speed 90 and dt 0.02 the limit is 1.8 degrees.
        t.set_rotation(
            turn_towards(t.rotation(), cursor_.direction(*path), turn_speed > 0 ? turn_speed * dt : -1));
    }
    if (cursor_.finished()) {
        for (const auto& listener : finished_) listener();
    }
}

}  // namespace platform::paths
