/*
 * Drives a traffic agent each frame: picks a wanted speed, eases the current speed towards it,
 * advances the cursor by the distance covered and publishes the result. Giving way begins on
 * arrival at a waypoint in wait_at; later frames repeat the tag look-up until it finds nobody
 * near. motion_ keeps the speed between frames and is also what listeners receive.
 */
#include "platform/paths/traffic_agent.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/paths/heading.hpp"

namespace platform::paths {

namespace {
// Moves `value` towards `target` by at most `rate * dt`; a rate of 0 or less jumps there.
float approach(float value, float target, float rate, float dt) {
    if (rate <= 0) return target;
    const float step = rate * dt;
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
}  // namespace

void TrafficAgent::start() {
    if (!placed_) set_path(path_.get(), static_cast<std::size_t>(std::max(0, start_index)));
}

void TrafficAgent::set_path(WaypointPath* path, std::size_t index) {
    path_.reset(path);
    placed_ = true;
    if (!path) return;
    cursor_.reset(*path, index);
    Transform& t = transform();
    t.set_position(cursor_.position(*path));
    t.set_rotation(turn_towards(t.rotation(), cursor_.direction(*path), -1));
}

bool TrafficAgent::must_give_way() {
    if (give_way_tag.empty() || give_way_distance <= 0) return false;
    near_.clear();
    world().find_all_with_tag(give_way_tag, near_);  // the active ones
    const Vec3 here = transform().position();
    return std::any_of(near_.begin(), near_.end(), [&](const Object* o) {
        return distance(o->transform().position(), here) < give_way_distance;
    });
}

void TrafficAgent::update() {
    WaypointPath* path = path_.get();
    if (!path) return;
    const float dt = world().time().delta_time;
    if (giving_way_ && must_give_way()) {
        motion_.speed = 0;
        // Publishing goes on while standing, so the body keeps turning towards the next segment
        // and listeners see speed 0.
        publish(*path, dt);
        return;
    }
    giving_way_ = false;
    const float wanted = cursor_.finished() ? 0 : override_.value_or(cruise_speed);
    // Slowing from 1.4 with an override of 0, braking 4 and dt 0.1 gives 1.0 this frame.
    const float rate = wanted < motion_.speed ? braking : acceleration;
    motion_.speed = std::max(0.0f, approach(motion_.speed, wanted, rate, dt));
    cursor_.advance(*path, motion_.speed * dt, loop, [this](std::size_t index) {
        for (const auto& listener : reached_) listener(index);
        const bool kerb = std::find(wait_at.begin(), wait_at.end(), static_cast<int>(index)) != wait_at.end();
        if (kerb && must_give_way()) {
            // The cursor already heads for the next waypoint; returning false holds it at the kerb
            // and drops the rest of this frame's distance.
            giving_way_ = true;
            motion_.speed = 0;
            return false;
        }
        return true;
    });
    publish(*path, dt);
}

void TrafficAgent::publish(const WaypointPath& path, float dt) {
    Transform& t = transform();
    const Vec3 heading = cursor_.direction(path);
    t.set_position_and_rotation(cursor_.position(path), turn_towards(t.rotation(), heading, turn_speed * dt));
    motion_.position = t.position();
    motion_.facing = t.forward();
    // The floor of 1 avoids dividing by zero. With 45, a path 22.5 degrees to the right after this
    // frame's turn gives 0.5.
    const float limit = std::max(1.0f, max_steer_angle);
    motion_.steering = std::clamp(signed_yaw(motion_.facing, heading) / limit, -1.0f, 1.0f);
    for (const auto& listener : motion_listeners_) listener(motion_);
}

}  // namespace platform::paths
