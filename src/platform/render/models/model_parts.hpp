#pragma once
// Shorthands the built-in model builders share: placements by position, Euler angles and scale,
// and the slot numbers of each model's materials (kept with the model that defines them).
#include "platform/core/math.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_shapes.hpp"

namespace platform::render::models {

inline Mat4 at(const Vec3& position, const Vec3& euler_degrees = {}, const Vec3& scale = {1, 1, 1}) {
    return Mat4::trs(position, Quat::euler_degrees(euler_degrees), scale);
}

// A part that stands along +Y turned to lie along +X (wheels, axles) or +Z (steering column).
inline constexpr Vec3 kAlongX{0, 0, 90};
inline constexpr Vec3 kAlongZ{90, 0, 0};

}  // namespace platform::render::models
