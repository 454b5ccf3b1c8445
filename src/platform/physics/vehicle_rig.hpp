#pragma once
// VehicleRig: the Bullet raycast vehicle behind a VehicleController, bound to the rigid body
// that is its chassis. Internal to the physics module. Wheels hang from their mounts along -Y of
// the chassis with their axles along -X, so that positive engine force drives towards +Z and a
// positive steering angle turns towards +X (right). Suspension rays ignore the chassis, the
// triggers and any layer the chassis does not collide with. In the browser
// (BUSGAME_PHYSICS_BRIDGE) it is the same vehicle in Bullet compiled to WebAssembly, driven
// through web/bridge_world.hpp.
#if BUSGAME_PHYSICS_BRIDGE
#include "platform/physics/web/bridge_world.hpp"
#else
#include <btBulletDynamicsCommon.h>
#endif

#include <memory>
#include <vector>

#include "platform/physics/drive_model.hpp"
#include "platform/physics/layer_matrix.hpp"
#include "platform/physics/wheel_setup.hpp"

namespace platform::physics::detail {

class Body;
class BulletWorld;

class VehicleRig {
public:
    VehicleRig(BulletWorld& world, Body& chassis, const WheelSetup& setup, const LayerMatrix& layers);
    ~VehicleRig();
    VehicleRig(const VehicleRig&) = delete;
    VehicleRig& operator=(const VehicleRig&) = delete;

    const Body& chassis() const { return chassis_; }
    // Spreads the command over the wheels as forces for the chassis' mass: drive over the driven
    // ones, brakes over all, the handbrake over the handbrake wheels (which then get no drive).
    void apply(const DriveCommand& command, const WheelSetup& setup, float dt);
    // Puts each wheel's mesh object where its wheel is, turned by steering and rolling.
    void place_wheel_objects(const WheelSetup& setup);
    // Metres per second along the chassis' forward axis.
    float forward_speed() const;
    // Metres per second along the chassis' right axis: how fast the bus slides sideways.
    float sideways_speed() const;
    Vec3 velocity() const;
    bool grounded(std::size_t wheel) const;

private:
#if BUSGAME_PHYSICS_BRIDGE
    // What the last step said of this vehicle (null before its first).
    const web::VehicleState* state() const;

    BulletWorld& world_;
    Body& chassis_;
    int vehicle_ = 0;
    std::vector<web::WheelCommand> commands_;
#else
    class Raycaster;

    btDiscreteDynamicsWorld& world_;
    Body& chassis_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
#endif
};

}  // namespace platform::physics::detail
