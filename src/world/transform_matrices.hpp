#pragma once
// The matrices of an object's placement in the world, as shaders and the decal builder use them:
// local-to-world (scale, then rotate, then translate) and its inverse, world-to-local.
#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"

namespace world {

platform::Mat4 local_to_world(const platform::Transform& t);
platform::Mat4 world_to_local(const platform::Transform& t);

}  // namespace world
