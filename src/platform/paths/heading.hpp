#pragma once
// Turning helpers for things that travel along paths (+Y up, left-handed).
#include "platform/core/math.hpp"

namespace platform::paths {

// Turns `current` towards facing `direction` (kept upright) by at most `max_degrees`;
// a negative limit turns all the way. A zero direction leaves it as it is.
Quat turn_towards(const Quat& current, const Vec3& direction, float max_degrees);
// Angle in degrees about +Y from `from` to `to`, both flattened onto the ground:
// positive when `to` lies to the right.
float signed_yaw(const Vec3& from, const Vec3& to);

}  // namespace platform::paths
