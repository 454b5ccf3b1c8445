#include "app/autopilot/route_driver.hpp"

#include <algorithm>
#include <cmath>

namespace app::autopilot {

using platform::Vec3;

namespace {

constexpr float kFullLockDegrees = 35;  // heading error that asks for full lock
constexpr float kRadToDeg = 57.2957795f;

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

RouteDriver::RouteDriver(std::vector<Vec3> route) : route_(std::move(route)) {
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
    const float lookahead = std::clamp(5.0f + speed * 0.35f, 6.0f, 16.0f);
    const float heading_error =
        signed_angle(seen.forward, aim_point(seen.position, lookahead) - seen.position);
    input.steer = std::clamp(heading_error / kFullLockDegrees, -1.0f, 1.0f);

    // Slow for sharp turns and for the end of the route; stop for what is in the way.
    float target = cruise_kmh * std::clamp(1.0f - std::abs(heading_error) / 90.0f, 0.35f, 1.0f);
    target = std::min(target, approach_kmh + remaining_ * 1.2f);
    if (seen.obstacle_ahead_m < stop_for_obstacle_m) target = 0;

    if (speed < target - 1) {
        input.throttle = std::clamp((target - speed) / 8.0f, 0.15f, 1.0f);
    } else if (speed > target + 1.5f) {
        input.brake = std::clamp((speed - target) / 8.0f, 0.2f, 1.0f);
    }
    return input;
}

}  // namespace app::autopilot
