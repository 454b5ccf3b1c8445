#include "app/autopilot/route_driver.hpp"

#include <algorithm>
#include <cmath>

namespace app::autopilot {

using platform::kRadToDeg;
using platform::Vec3;

namespace {

constexpr float kBendWatch = 20;  // metres of road ahead watched for bends

Vec3 flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

// The point of segment a-b nearest to p, as a fraction 0..1 along it.
float project(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = flat(b - a);
    const float len2 = platform::dot(ab, ab);
    if (len2 < 1e-6f) return 0;
    return std::clamp(platform::dot(flat(p - a), ab) / len2, 0.0f, 1.0f);
}

// Signed angle in degrees from `from` to `to` about +Y, positive to the right.
float signed_angle(const Vec3& from, const Vec3& to) {
    const Vec3 f = flat(from).normalized(), t = flat(to).normalized();
    const float cross_y = f.z * t.x - f.x * t.z;
    return std::atan2(cross_y, platform::dot(f, t)) * kRadToDeg;
}

}  // namespace

RouteDriver::RouteDriver(std::vector<Vec3> route, BusGeometry geometry)
    : route_(std::move(route)), geometry_(geometry) {
    if (route_.size() < 2) arrived_ = true;
}

void RouteDriver::update_progress(const Vec3& position) {
    // Move on to the next segment once the bus is past the end of this one.
    while (segment_ + 2 < route_.size() &&
           project(position, route_[segment_], route_[segment_ + 1]) >= 1.0f) {
        ++segment_;
    }
    const Vec3& a = route_[segment_];
    const Vec3& b = route_[segment_ + 1];
    const float t = project(position, a, b);
    remaining_ = (1 - t) * flat(b - a).length();
    for (std::size_t i = segment_ + 1; i + 1 < route_.size(); ++i)
        remaining_ += flat(route_[i + 1] - route_[i]).length();
    const float to_end = flat(route_.back() - position).length();
    if (segment_ + 2 == route_.size() && (to_end <= arrive_radius_m || t >= 1.0f)) arrived_ = true;
}

Vec3 RouteDriver::aim_point(const Vec3& position, float lookahead) {
    const Vec3& a = route_[segment_];
    const Vec3& b = route_[segment_ + 1];
    Vec3 at = a + (b - a) * project(position, a, b);
    std::size_t next = segment_ + 1;
    while (lookahead > 0 && next < route_.size()) {
        const float step = flat(route_[next] - at).length();
        if (step >= lookahead) return at + (route_[next] - at) * (lookahead / step);
        lookahead -= step;
        at = route_[next++];
    }
    return route_.back();
}

platform::physics::DrivingInput RouteDriver::drive(const Observation& seen) {
    platform::physics::DrivingInput input;
    if (!arrived_) update_progress(seen.position);
    if (arrived_) {
        input.brake = 1;
        input.handbrake = std::abs(seen.speed_kmh) < 1;
        return input;
    }
    const float speed = std::max(seen.speed_kmh, 0.0f);
    const float lookahead = std::clamp(5.0f + speed * 0.3f, 6.0f, 14.0f) * lookahead_scale_;
    // Steering about the middle of the bus keeps its whole length on the road through tight
    // bends: the rear cuts inside a little while the front swings out a little.
    const Vec3 pivot = seen.position;
    const Vec3 aim = aim_point(pivot, lookahead);
    const float heading_error = signed_angle(seen.forward, aim - pivot);
    // The steering angle whose arc passes through the aim point.
    const float distance = std::max(flat(aim - pivot).length(), 1.0f);
    const float arc_steer =
        std::atan(2 * geometry_.wheelbase_m * std::sin(heading_error / kRadToDeg) / distance) * kRadToDeg;
    input.steer = std::clamp(arc_steer / std::max(seen.steer_limit_deg, 1.0f), -1.0f, 1.0f);

    // Slow for the sharpest bend of the next stretch of road, so the steering can hold the line
    // (a long bus turns no tighter than its wheelbase allows), and for the end of the route;
    // stop for what is in the way.
    // The turn still to make is how far the road ahead points away from where the bus faces.
    float bend = 0;
    for (float ahead = 4; ahead <= kBendWatch; ahead += 4) {
        const Vec3 dir = aim_point(pivot, ahead + 1.0f) - aim_point(pivot, ahead);
        if (flat(dir).length() > 1e-3f) bend = std::max(bend, std::abs(signed_angle(seen.forward, dir)));
    }
    float target =
        cruise_kmh * std::clamp(1.0f - std::max(bend, std::abs(heading_error)) / 75.0f, 0.3f, 1.0f);
    // Near full lock the steering limit, which shrinks with speed, decides the radius: crawl.
    const float lock = std::abs(input.steer);
    if (lock > 0.6f) target = std::min(target, approach_kmh + (1 - lock) * 25);
    target = std::min(target, approach_kmh + remaining_ * 0.8f);
    // The speed from which the bus can still stand still in the metres left to a waiting place.
    const bool must_wait = seen.stop_ahead_m < 0.3f;
    if (std::isfinite(seen.stop_ahead_m))
        target = std::min(target, must_wait ? 0.0f : 3.6f * std::sqrt(2 * stop_decel * seen.stop_ahead_m));
    if (backing_s_ > 0) {
        backing_s_ -= seen.dt;
        input.steer = back_steer_;
        input.throttle = seen.speed_kmh > 0.5f ? 0 : -0.5f;
        input.brake = seen.speed_kmh > 0.5f ? 1 : 0;
        return input;
    }
    if (seen.obstacle_ahead_m < stop_for_obstacle_m) {
        target = 0;
        waited_s_ = speed < 0.5f ? waited_s_ + seen.dt : 0;
        input.horn = waited_s_ > 1;
        if (waited_s_ > patience_s) {
            waited_s_ = 0;
            backing_s_ = back_off_s;
            back_steer_ = 0;
        }
    } else if (must_wait) {
        waited_s_ = stuck_s_ = 0;
        input.brake = 1;
        input.handbrake = speed < 1;
        return input;
    } else {
        waited_s_ = 0;
        // Pushing hard without moving: the nose is against a wall. Back off steering the other
        // way, which swings the nose towards the road, and try again.
        stuck_s_ = speed < 1.5f && target > approach_kmh && !(seen.stop_ahead_m < kBendWatch)
                       ? stuck_s_ + seen.dt
                       : 0;
        if (stuck_s_ > patience_s) {
            stuck_s_ = 0;
            backing_s_ = back_off_s;
            back_steer_ = heading_error < 0 ? 1.0f : -1.0f;
        }
    }

    if (speed < target - 1) {
        input.throttle = std::clamp((target - speed) / 8.0f, 0.15f, 1.0f);
    } else if (speed > target + 1.5f) {
        input.brake = std::clamp((speed - target) / 8.0f, 0.2f, 1.0f);
    }
    return input;
}

}  // namespace app::autopilot
