/*
 * Pairs each physics component class with the name string it is registered under. A component that
 * scene files refer to by name needs its own line here, and changing a string breaks the scenes
 * that already use it.
 */
#include "platform/physics/register_types.hpp"

#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/follow_camera.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace platform::physics {

void register_types(TypeRegistry& registry) {
    registry.add<RigidBody>("RigidBody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<VehicleController>("VehicleController");
    registry.add<FollowCamera>("FollowCamera");
}

}  // namespace platform::physics
