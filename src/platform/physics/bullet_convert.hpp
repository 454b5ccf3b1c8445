#pragma once
// Conversions between our math types and Bullet's. Internal to the physics module. Both sides
// use the same axes and Hamilton quaternions, so values carry over unchanged.
#include <LinearMath/btTransform.h>

#include "platform/core/math.hpp"

namespace platform::physics::detail {

inline btVector3 to_bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform to_bt(const Vec3& position, const Quat& rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}
inline Vec3 to_vec3(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline Quat to_quat(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

}  // namespace platform::physics::detail
