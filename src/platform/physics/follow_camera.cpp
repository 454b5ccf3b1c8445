/*
 * Moves the camera once per frame along one of three paths: a snap when the target is far off, a
 * rigid ride in the seat, or a damped follow. Following and snapping both work out an unobstructed
 * place first, and place() then corrects a copy of it for walls and ground, so obstacles never
 * disturb the damping. Heading, speed and last target position carry over between frames; sync()
 * restarts them and has to run before anything is derived from them.
 */
#include "platform/physics/follow_camera.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform::physics {

namespace {

constexpr float kUnlimited = std::numeric_limits<float>::max();

// Share of a gap to close in this step: rate 4 over 0.016 s gives about 0.06, while a rate of 0
// gives 1, the whole gap.
float closing(float rate, float dt) {
    return rate <= 0 ? 1.0f : 1.0f - std::exp(-rate * dt);
}

// The target's forward flattened onto the ground, so that a pitching or rolling vehicle does not
// swing the camera; `fallback` when it points straight up or down.
Vec3 ground_heading(const Transform& t, const Vec3& fallback) {
    Vec3 f = t.forward();
    f.y = 0;
    return f.length() > 1e-4f ? f.normalized() : fallback;
}

// `from` turned the part `t` of the shorter way round towards `to` (both on the ground).
Vec3 turn_towards(const Vec3& from, const Vec3& to, float t) {
    const float a = std::atan2(from.x, from.z);
    float gap = std::atan2(to.x, to.z) - a;
    // Both angles lie within -pi..pi, so one correction is enough: from 170 to -170 degrees the
    // gap of -340 becomes +20.
    if (gap > std::numbers::pi_v<float>) gap -= 2 * std::numbers::pi_v<float>;
    if (gap < -std::numbers::pi_v<float>) gap += 2 * std::numbers::pi_v<float>;
    const float turned = a + gap * t;
    return {std::sin(turned), 0, std::cos(turned)};
}

}  // namespace

void FollowCamera::set_target(Object* target) {
    target_.reset(target);
    synced_ = false;
}

void FollowCamera::next_view() {
    set_view(view_ + 1);
}

void FollowCamera::set_view(int index) {
    const int count = static_cast<int>(views.size());
    // The second modulo brings negative indices into range: with four views, -1 gives 3 and 4
    // gives 0.
    view_ = count > 0 ? ((index % count) + count) % count : 0;
}

const FollowView& FollowCamera::current_view() const {
    static const FollowView fallback;
    if (views.empty()) return fallback;
    // Clamped because views is public and view_ can be filled through describe, both bypassing
    // set_view.
    return views[static_cast<std::size_t>(std::clamp(view_, 0, static_cast<int>(views.size()) - 1))];
}

// At 25 m/s the chase view stands 14 + 0.22 * 25 = 19.5 m behind and 6.8 m up.
Vec3 FollowCamera::wanted_position() const {
    const FollowView& v = current_view();
    const float speed = std::min(speed_, kTopSpeed);
    return target_->transform().position() - heading_ * (v.distance + v.distance_per_speed * speed) +
           Vec3{0, v.height + v.height_per_speed * speed, 0};
}

Vec3 FollowCamera::look_point() const {
    const FollowView& v = current_view();
    return target_->transform().position() + heading_ * v.look_ahead + Vec3{0, v.look_height, 0};
}

void FollowCamera::sync() {
    const Transform& t = target_->transform();
    heading_ = ground_heading(t, heading_);
    last_target_ = t.position();
    speed_ = 0;
    // With no limit remembered, the next place() takes the measured clear distance at once instead
    // of easing towards it.
    reach_ = kUnlimited;
    free_position_ = transform().position();
    // Looked up once per sync, so a seat child added later is not noticed until the next one.
    seat_.reset(target_->child("DriverSeat"));
    synced_ = true;
}

void FollowCamera::snap() {
    if (!target_) return;
    sync();
    if (current_view().seat) {
        ride_seat();
        return;
    }
    free_position_ = wanted_position();
    place(free_position_, look_point(), 0);
}

void FollowCamera::late_update() {
    if (!target_) return;
    if (!synced_) {
        sync();
        if (distance(free_position_, wanted_position()) > kSnapDistance) snap();
    }
    const float dt = world().time().delta_time;
    // Without elapsed time there is nothing to damp, and follow() divides by dt.
    if (dt <= 0) return;
    if (distance(target_->transform().position(), last_target_) > kSnapDistance) {
        snap();  // the target was put somewhere else, not driven there
        return;
    }
    if (current_view().seat) {
        ride_seat();
        return;
    }
    follow(dt);
}

void FollowCamera::follow(float dt) {
    const Transform& t = target_->transform();
    Vec3 moved = t.position() - last_target_;
    moved.y = 0;
    last_target_ = t.position();
    speed_ += (std::min(moved.length() / dt, kTopSpeed) - speed_) * closing(kSpeedSmoothing, dt);

    const FollowView& v = current_view();
    // Speed and heading are updated before the position because wanted_position() reads both.
    heading_ = turn_towards(heading_, ground_heading(t, heading_), closing(v.heading_damping, dt));
    free_position_ = lerp(free_position_, wanted_position(), closing(v.damping, dt));
    place(free_position_, look_point(), dt);
}

void FollowCamera::ride_seat() {
    const Transform& t = target_->transform();
    const Vec3 seat = seat_ ? seat_->transform().position() : t.transform_point(kSeatOffset);
    heading_ = ground_heading(t, heading_);
    last_target_ = t.position();
    // Leaving the seat, the next view glides out from here.
    free_position_ = seat;
    // Forgets any earlier wall distance, which would otherwise hold the next view close in.
    reach_ = kUnlimited;
    transform().set_position_and_rotation(seat, t.rotation());
}

void FollowCamera::place(const Vec3& position, const Vec3& look, float dt) {
    Vec3 p = position;
    const Vec3 way = p - look;
    const float length = way.length();
    if (length > 1e-4f) {
        const float clear = clear_reach(look, way, length);
        // In front of a wall at once; back out gently once it is no longer in the way.
        reach_ = clear < reach_ ? clear : reach_ + (clear - reach_) * closing(kReleaseRate, dt);
        if (reach_ < length) p = look + way * (reach_ / length);
    }
    // Done after the wall step, which may have shifted the camera sideways over other ground. The
    // drop starts above both camera and look point, so ground higher than the camera is still
    // found.
    p.y = std::max(p.y, ground_under(p, std::max(p.y, look.y) + 1) + kGroundClearance);
    const Vec3 aim = look - p;
    // Looking (nearly) straight down, the heading is the picture's up.
    const bool down = aim.length() > 1e-4f && std::abs(aim.normalized().y) > 0.98f;
    transform().set_position_and_rotation(p, Quat::look_rotation(aim, down ? heading_ : Vec3{0, 1, 0}));
}

float FollowCamera::clear_reach(const Vec3& look, const Vec3& way, float length) const {
    PhysicsWorld* physics = world().services().physics;
    RaycastHit hit;
    if (physics && physics->sphere_cast(look, kRadius, way, length, hit, QueryBodies::statics))
        return hit.distance;
    return length;
}

float FollowCamera::ground_under(const Vec3& at, float from_height) const {
    PhysicsWorld* physics = world().services().physics;
    constexpr float kDepth = 200;
    RaycastHit hit;
    if (physics && physics->sphere_cast({at.x, from_height, at.z}, kRadius, {0, -1, 0}, kDepth, hit,
                                        QueryBodies::statics))
        return hit.point.y;
    // So low that the max in place() keeps the camera's own height.
    return -kUnlimited;
}

}  // namespace platform::physics
