#pragma once
// Small value types shared by the engine and the game: vectors, quaternions, colours, matrices.
// Frame convention: left-handed, +Y up, +Z forward, +X right; angles in degrees at the API edges.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend bool operator==(const Vec3&, const Vec3&) = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    // Component-wise product (scales).
    Vec3 scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-8f ? *this / l : Vec3{};
    }
};

inline float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(const Vec3& a, const Vec3& b) {
    return (a - b).length();
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Vec4&, const Vec4&) = default;
};

// Unit quaternion rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    friend bool operator==(const Quat&, const Quat&) = default;
    static Quat identity() { return {}; }
    static Quat axis_angle(const Vec3& axis, float radians);
    // Euler angles in degrees, applied Z, then X, then Y (the usual game-engine convention).
    static Quat euler_degrees(const Vec3& degrees);
    Vec3 euler_degrees() const;
    // Rotation that turns +Z towards `forward` with +Y as close to `up` as it can.
    static Quat look_rotation(const Vec3& forward, const Vec3& up = {0, 1, 0});

    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 rotate(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-8f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
};

// Shortest-arc spherical interpolation from a (t = 0) to b (t = 1).
Quat slerp(const Quat& a, const Quat& b, float t);
// Angle between two rotations, in degrees (0..180).
float angle_degrees(const Quat& a, const Quat& b);

// 4x4 matrix acting on column vectors (p' = M * p), stored column-major as GL expects:
// m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    friend bool operator==(const Mat4&, const Mat4&) = default;
    static Mat4 identity() { return {}; }
    static Mat4 translation(const Vec3& t);
    static Mat4 scale(const Vec3& s);
    static Mat4 rotation(const Quat& q);
    // Scale, then rotate, then translate: the placement of an object.
    static Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale);
    // Projections of the left-handed view space (+Z forward) to GL clip space (depth -1..1).
    static Mat4 perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);
    static Mat4 orthographic(float half_height, float aspect, float near_plane, float far_plane);

    float at(int row, int column) const { return m[column * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(const Vec4& v) const;
    // The point with w = 1, divided by the resulting w (so projections work too).
    Vec3 transform_point(const Vec3& p) const;
    Vec3 transform_direction(const Vec3& d) const;
};

// Linear colour with components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// 8-bit RGBA colour.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
    Color to_color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static Color32 from_color(const Color& c);
};

}  // namespace platform
