/*
 * Drives a rigid body as a Bullet raycast vehicle, whose wheels are suspension rays and not bodies
 * of their own. Construction registers the vehicle as an action of the dynamics world, so each
 * world step casts the rays and applies suspension, engine and brake forces by itself. Before a
 * step, apply turns a command in accelerations into per-wheel values, which the vehicle keeps
 * until they are set again. After it, the wheel objects are placed and speeds and ground contact
 * are read from what the step left.
 */
#include "platform/physics/vehicle_rig.hpp"

#include <algorithm>
#include <numbers>

#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/ray_probe.hpp"

namespace platform::physics::detail {

namespace {

// Suspension force limit per wheel, as a multiple of its share of the vehicle's weight: high
// enough for kerbs and landings, low enough to keep a hard hit from launching the body.
constexpr float kMaxLoadFactor = 6.0f;

}  // namespace

// Suspension rays: the nearest solid ground the chassis collides with, never the chassis itself.
class VehicleRig::Raycaster final : public btVehicleRaycaster {
public:
    Raycaster(btDiscreteDynamicsWorld& world, const Body& chassis, const LayerMatrix& layers)
        : world_(world), chassis_(chassis), layers_(layers) {}

    // Bullet asks once per wheel and takes a non-null return as ground contact. The fraction is
    // the hit's share of the ray, from which it works out the suspension length.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        // Layer and group are read at each cast, so a chassis that changes layer meets its new
        // ground from the next ray on.
        RayProbe ray(world_, layers_.mask(chassis_.layer), false, chassis_.group);
        if (!ray.cast(from, to)) return nullptr;
        result.m_hitPointInWorld = ray.point();
        result.m_hitNormalInWorld = ray.normal();
        result.m_distFraction = ray.fraction();
        return const_cast<btCollisionObject*>(ray.object());
    }

private:
    btDiscreteDynamicsWorld& world_;
    const Body& chassis_;
    const LayerMatrix& layers_;
};

// The chassis must already have its rigid body, and the layer matrix must outlive the rig, because
// the raycaster keeps a reference to it.
VehicleRig::VehicleRig(BulletWorld& world, Body& chassis, const WheelSetup& setup, const LayerMatrix& layers)
    : world_(world.dynamics()),
      chassis_(chassis),
      raycaster_(std::make_unique<Raycaster>(world.dynamics(), chassis, layers)) {
    btRigidBody& body = *chassis.rigid_body();
    // At least 1, so that a setup without wheels does not divide by zero below.
    const float wheels = static_cast<float>(std::max<std::size_t>(setup.wheels.size(), 1));
    // Bullet reports an inverse mass of 0 for static and kinematic bodies; a mass of 1 then keeps
    // the force limit finite.
    const float mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : 1.0f;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = setup.stiffness;
    tuning.m_suspensionCompression = setup.damping_compression;
    tuning.m_suspensionDamping = setup.damping_relaxation;
    tuning.m_maxSuspensionTravelCm = setup.travel * 100.0f;
    tuning.m_frictionSlip = setup.friction_slip;
    // For 12000 kg on four wheels this is 6 * 12000 * 9.81 / 4 = 176580 N per wheel.
    tuning.m_maxSuspensionForce = kMaxLoadFactor * mass * 9.81f / wheels;

    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster_.get());
    // Right, up and forward are the X, Y and Z axes; the speed queries below read the same columns
    // of the basis.
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const Wheel& w : setup.wheels) {
        btWheelInfo& info = vehicle_->addWheel(to_bt(w.position), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               setup.rest_length, setup.radius, tuning, w.steer);
        info.m_rollInfluence = setup.roll_influence;
    }
    // A driven body must not fall asleep under its driver.
    body.forceActivationState(DISABLE_DEACTIVATION);
    world_.addAction(vehicle_.get());
}

VehicleRig::~VehicleRig() {
    // The world holds a bare pointer to the action, so it must let go before the vehicle is freed.
    world_.removeAction(vehicle_.get());
    // Forced, because Bullet's plain setter does not leave DISABLE_DEACTIVATION. The rigid body
    // may already be gone by now.
    if (btRigidBody* body = chassis_.rigid_body()) body->forceActivationState(ACTIVE_TAG);
}

void VehicleRig::apply(const DriveCommand& command, const WheelSetup& setup, float dt) {
    const int n = std::min(vehicle_->getNumWheels(), static_cast<int>(setup.wheels.size()));
    const bool handbrake_on = command.handbrake > 0;
    int driven = 0, handbraked = 0;
    for (int i = 0; i < n; ++i) {
        const Wheel& w = setup.wheels[static_cast<std::size_t>(i)];
        // A wheel held by the handbrake leaves the count, so the others share the full drive: with
        // four driven wheels and two of them held, each free one pushes with half of it.
        driven += w.drive && !(w.handbrake && handbrake_on);
        handbraked += w.handbrake;
    }
    // The command is in accelerations of the whole vehicle; the wheels push with forces.
    const btRigidBody& body = *chassis_.rigid_body();
    // A mass of 0 here turns every force and brake below into zero while the body is not dynamic.
    const float mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : 0.0f;
    // Bullet's brake is the most impulse a wheel's rolling resistance may apply in one step.
    const float brake = n > 0 ? command.brake * mass * dt / static_cast<float>(n) : 0.0f;
    // With a handbrake of 4 m/s², 12000 kg, a step of 0.02 s and two such wheels, each gets 4 *
    // 12000 * 0.02 / 2 = 480.
    const float handbrake =
        handbraked > 0 ? command.handbrake * mass * dt / static_cast<float>(handbraked) : 0.0f;
    const float engine = driven > 0 ? command.drive * mass / static_cast<float>(driven) : 0.0f;
    const float steer = command.steer_degrees * kDegToRad;
    for (int i = 0; i < n; ++i) {
        const Wheel& w = setup.wheels[static_cast<std::size_t>(i)];
        const bool held = w.handbrake && handbrake_on;
        vehicle_->applyEngineForce(w.drive && !held ? engine : 0.0f, i);
        vehicle_->setBrake(brake + (held ? handbrake : 0.0f), i);
        vehicle_->setSteeringValue(w.steer ? steer : 0.0f, i);
    }
}

void VehicleRig::place_wheel_objects(const WheelSetup& setup) {
    const int n = std::min(vehicle_->getNumWheels(), static_cast<int>(setup.wheels.size()));
    for (int i = 0; i < n; ++i) {
        Object* o = setup.wheels[static_cast<std::size_t>(i)].object.get();
        if (!o) continue;
        // Placing the wheel clears Bullet's ground contact flag, which the step has just set.
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        const bool in_contact = info.m_raycastInfo.m_isInContact;
        // False places the wheel from the body's simulated transform and not from the interpolated
        // one of its motion state.
        vehicle_->updateWheelTransform(i, false);
        info.m_raycastInfo.m_isInContact = in_contact;
        const btTransform& t = info.m_worldTransform;
        o->transform().set_position_and_rotation(to_vec3(t.getOrigin()), to_quat(t.getRotation()));
    }
}

float VehicleRig::forward_speed() const {
    const btRigidBody& body = *chassis_.rigid_body();
    // Column 2 of the basis is the body's own Z axis in world space, so reversing gives a negative
    // speed.
    return static_cast<float>(body.getLinearVelocity().dot(body.getWorldTransform().getBasis().getColumn(2)));
}

float VehicleRig::sideways_speed() const {
    const btRigidBody& body = *chassis_.rigid_body();
    return static_cast<float>(body.getLinearVelocity().dot(body.getWorldTransform().getBasis().getColumn(0)));
}

Vec3 VehicleRig::velocity() const {
    return to_vec3(chassis_.rigid_body()->getLinearVelocity());
}

bool VehicleRig::grounded(std::size_t wheel) const {
    return wheel < static_cast<std::size_t>(vehicle_->getNumWheels()) &&
           vehicle_->getWheelInfo(static_cast<int>(wheel)).m_raycastInfo.m_isInContact;
}

}  // namespace platform::physics::detail
