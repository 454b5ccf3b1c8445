/*
 * Rotation arithmetic for path movers: a limited turn towards a direction, and a signed
 * ground-plane angle.
 */
#include "platform/paths/heading.hpp"

#include <numbers>

namespace platform::paths {

Quat turn_towards(const Quat& current, const Vec3& direction, float max_degrees) {
    if (direction.length() < 1e-6f) return current;
    const Quat target = Quat::look_rotation(direction);
    const float angle = angle_degrees(current, target);
    if (max_degrees < 0 || angle <= max_degrees) return target;
    // With 90 degrees to go and a limit of 30, this covers a third; the angle exceeds zero here.
    return slerp(current, target, max_degrees / angle);
}

float signed_yaw(const Vec3& from, const Vec3& to) {
    const Vec3 a{from.x, 0, from.z}, b{to.x, 0, to.z};
    if (a.length() < 1e-6f || b.length() < 1e-6f) return 0;
    return std::atan2(cross(a, b).y, dot(a, b)) * kRadToDeg;
}

}  // namespace platform::paths
