#include "platform/core/math.hpp"

#include <algorithm>
#include <numbers>

namespace platform {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quat Quat::axis_angle(const Vec3& axis, float radians) {
    Vec3 n = axis.normalized();
    float s = std::sin(radians * 0.5f);
    return {n.x * s, n.y * s, n.z * s, std::cos(radians * 0.5f)};
}

Quat Quat::euler_degrees(const Vec3& d) {
    Quat qx = axis_angle({1, 0, 0}, d.x * kDegToRad);
    Quat qy = axis_angle({0, 1, 0}, d.y * kDegToRad);
    Quat qz = axis_angle({0, 0, 1}, d.z * kDegToRad);
    return (qy * qx * qz).normalized();
}

Vec3 Quat::euler_degrees() const {
    // Inverse of Y * X * Z composition.
    float sinx = 2.0f * (w * x - y * z);
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::abs(sinx) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

Color32 Color32::from_color(const Color& c) {
    auto to8 = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

}  // namespace platform
