#pragma once
// The physics component types, registered by their class names for scene files: RigidBody,
// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, VehicleController.
#include "platform/reflect/type_registry.hpp"

namespace platform::physics {

void register_types(TypeRegistry& registry);

}  // namespace platform::physics
