/*
 * Converts between the ways to describe a rotation, and builds and applies matrices. Axis-angle,
 * Euler angles and direction vectors become quaternions, which rotation() and trs() turn into
 * matrices. The matrix builders start from the default identity and set only the entries that
 * differ, with the translation in m[12] to m[14].
 */
#include "platform/core/math.hpp"

#include <algorithm>
#include <numbers>

namespace platform {

Quat Quat::axis_angle(const Vec3& axis, float radians) {
    Vec3 n = axis.normalized();
    // A quaternion stores the half angle: 90 degrees about +Y gives y = w = 0.707.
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
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::abs(sinx) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Within about 0.8 degrees of straight up or down, Y and Z turn about nearly the same axis
        // and cannot be told apart, so the whole turn goes to Y.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    // Moves negative angles up a full turn, so -90 reads as 270.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

Quat Quat::look_rotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.normalized();
    // normalized() gives a zero vector for a tiny input, so the length is either 0 or about 1.
    // Without a direction the result is the identity.
    if (f.length() < 0.5f) return {};
    Vec3 r = cross(up, f).normalized();
    // When up is parallel to forward the cross product vanishes, so another axis stands in: +Y, or
    // +Z if forward is itself near vertical.
    if (r.length() < 0.5f) r = cross(std::abs(f.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{0, 0, 1}, f).normalized();
    Vec3 u = cross(f, r);
    // Columns of the rotation matrix are r, u, f; convert it to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch makes s four times one quaternion component, picked so that it is at least about
    // 0.5 and the divisions stay accurate. A half turn about Y has diagonal -1, 1, -1 and trace
    // -1, so the third branch runs with s = 4 and y = 1.
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat slerp(const Quat& a, const Quat& b0, float t) {
    float d = a.x * b0.x + a.y * b0.y + a.z * b0.z + a.w * b0.w;
    // q and -q are the same rotation; flipping the sign when the dot product is negative takes the
    // shorter way round.
    Quat b = d < 0 ? Quat{-b0.x, -b0.y, -b0.z, -b0.w} : b0;
    d = std::abs(d);
    float wa = 1.0f - t, wb = t;
    // For nearly equal rotations the sine approaches 0, so the plain weights 1 - t and t are kept
    // and the final normalising restores unit length.
    if (d < 0.9995f) {
        float angle = std::acos(d);
        float s = std::sin(angle);
        wa = std::sin(wa * angle) / s;
        wb = std::sin(wb * angle) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

float angle_degrees(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle, hence the doubling below: 0.707 gives 90
    // degrees.
    float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Mat4 Mat4::translation(const Vec3& t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::scale(const Vec3& s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::rotation(const Quat& q) {
    // These products give a pure rotation only for a unit quaternion, as nothing here divides by
    // its length.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.m[0] = 1 - 2 * (yy + zz);
    r.m[1] = 2 * (xy + wz);
    r.m[2] = 2 * (xz - wy);
    r.m[4] = 2 * (xy - wz);
    r.m[5] = 1 - 2 * (xx + zz);
    r.m[6] = 2 * (yz + wx);
    r.m[8] = 2 * (xz + wy);
    r.m[9] = 2 * (yz - wx);
    r.m[10] = 1 - 2 * (xx + yy);
    return r;
}

Mat4 Mat4::trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 r = Mat4::rotation(rotation);
    // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts before
    // rotation.
    for (int row = 0; row < 3; ++row) {
        r.m[0 + row] *= scale.x;
        r.m[4 + row] *= scale.y;
        r.m[8 + row] *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Mat4 Mat4::perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane) {
    const float f = 1.0f / std::tan(fov_y_degrees * kDegToRad * 0.5f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // Maps near to -1 and far to 1 after the division by w. With near 1 and far 3 the entries are
    // 2 and -3: depth 1 gives (2 - 3) / 1 = -1, depth 3 gives (6 - 3) / 3 = 1.
    r.m[10] = (far_plane + near_plane) / (far_plane - near_plane);
    r.m[11] = 1;  // w = view-space depth
    r.m[14] = -2 * far_plane * near_plane / (far_plane - near_plane);
    // Clears the identity's 1, which would otherwise be added to the depth in w.
    r.m[15] = 0;
    return r;
}

Mat4 Mat4::orthographic(float half_height, float aspect, float near_plane, float far_plane) {
    Mat4 r;
    r.m[0] = 1.0f / (half_height * aspect);
    r.m[5] = 1.0f / half_height;
    // Depth stays linear here: near 0 and far 10 give 0.2 and -1, so depth 5 lands on 0.
    r.m[10] = 2.0f / (far_plane - near_plane);
    r.m[14] = -(far_plane + near_plane) / (far_plane - near_plane);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // The right-hand matrix acts first on a vector.
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    }
    return r;
}

Vec4 Mat4::operator*(const Vec4& v) const {
    auto row = [&](int i) { return m[i] * v.x + m[4 + i] * v.y + m[8 + i] * v.z + m[12 + i] * v.w; };
    return {row(0), row(1), row(2), row(3)};
}

Vec3 Mat4::transform_point(const Vec3& p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    // A w near 0 has no finite projection, so the point is returned undivided.
    const float w = std::abs(r.w) > 1e-12f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vec3 Mat4::transform_direction(const Vec3& d) const {
    // With w = 0 the translation drops out, while any scale still changes the length.
    Vec4 r = *this * Vec4{d.x, d.y, d.z, 0};
    return {r.x, r.y, r.z};
}

Color32 Color32::from_color(const Color& c) {
    auto to8 = [](float v) {
        // Clamping first keeps values outside 0..1 from wrapping in the byte; 0.5 becomes 127.5
        // and rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

}  // namespace platform
