#pragma once
// The sizes of a collider's primitive shape at a scale, the same for every Bullet the physics
// runs on (the desktop's and the browser's): half extents and margin of a box, radius of a
// sphere, radius and straight part of a capsule. Negative scales and sizes count by their size;
// nothing comes out smaller than kMinExtent.
#include <algorithm>
#include <cmath>

#include "platform/core/math.hpp"
#include "platform/physics/collider.hpp"

namespace platform::physics::detail {

// Bullet keeps a collision margin around convex shapes; boxes keep it inside their faces, but
// it must stay well below the smallest dimension or thin boxes grow.
inline constexpr float kMargin = 0.04f;
inline constexpr float kMinExtent = 0.001f;

inline Vec3 absolute(const Vec3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

struct BoxDimensions {
    Vec3 half;     // half extents
    float margin;  // collision margin, inside the faces
};
inline BoxDimensions box_dimensions(const ShapeSpec& shape, const Vec3& scale) {
    const Vec3 half = absolute(shape.size.scaled(absolute(scale))) * 0.5f;
    const float smallest = std::max(std::min({half.x, half.y, half.z}), kMinExtent);
    return {{std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)},
            std::min(kMargin, smallest * 0.5f)};
}

inline float sphere_radius(const ShapeSpec& shape, const Vec3& scale) {
    const Vec3 s = absolute(scale);
    return std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
}

struct CapsuleDimensions {
    int axis;        // 0, 1, 2: x, y, z
    float radius;    // of the ends and across
    float cylinder;  // length of the straight part between the ends' centres
};
inline CapsuleDimensions capsule_dimensions(const ShapeSpec& shape, const Vec3& scale) {
    const Vec3 s = absolute(scale);
    const int axis = std::clamp(shape.axis, 0, 2);
    const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::max(std::abs(shape.radius) * across, kMinExtent);
    return {axis, r, std::max(std::abs(shape.height) * along - 2 * r, 0.0f)};
}

}  // namespace platform::physics::detail
