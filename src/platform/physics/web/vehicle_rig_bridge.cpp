// VehicleRig in the browser build: Bullet's raycast vehicle in ammo, driven with one record per
// step and read back from the step's results. Its suspension rays are Bullet's own, which meet
// only the bodies whose filter bits let them (solid, and not this chassis: see mask_bits).
#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/vehicle_rig.hpp"

namespace platform::physics::detail {

namespace {

// As on the desktop: the suspension force limit per wheel, as a multiple of its share of the
// vehicle's weight.
constexpr float kMaxLoadFactor = 6.0f;

}  // namespace

VehicleRig::VehicleRig(BulletWorld& world, Body& chassis, const WheelSetup& setup, const LayerMatrix&)
    : world_(world), chassis_(chassis), commands_(setup.wheels.size()) {
    const float wheels = static_cast<float>(std::max<std::size_t>(setup.wheels.size(), 1));
    const float mass = chassis.bridge.mass > 0 ? chassis.bridge.mass : 1.0f;
    std::vector<float> tuning = {setup.stiffness,          setup.damping_compression,
                                 setup.damping_relaxation, setup.travel * 100.0f,
                                 setup.friction_slip,      kMaxLoadFactor * mass * 9.81f / wheels,
                                 setup.rest_length,        setup.radius,
                                 setup.roll_influence};
    for (const Wheel& w : setup.wheels)
        tuning.insert(tuning.end(), {w.position.x, w.position.y, w.position.z, w.steer ? 1.0f : 0.0f});
    // The chassis' own suspension rays pass through it.
    chassis.bridge.chassis = true;
    chassis.readd();
    vehicle_ = web::bg_phys_vehicle_create(world.bridge().handle(), chassis.bridge.handle,
                                           static_cast<int>(setup.wheels.size()), tuning.data());
}

VehicleRig::~VehicleRig() {
    web::bg_phys_vehicle_destroy(vehicle_);
    chassis_.bridge.chassis = false;
    chassis_.readd();
    web::bg_phys_body_activation(chassis_.bridge.handle, static_cast<int>(web::Activation::awake), 1);
}

void VehicleRig::apply(const DriveCommand& command, const WheelSetup& setup, float dt) {
    const std::size_t n = std::min(commands_.size(), setup.wheels.size());
    const bool handbrake_on = command.handbrake > 0;
    int driven = 0, handbraked = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Wheel& w = setup.wheels[i];
        driven += w.drive && !(w.handbrake && handbrake_on);
        handbraked += w.handbrake;
    }
    // As on the desktop: the command is in accelerations of the whole vehicle, the wheels push
    // with forces, and a brake is the most impulse a wheel's rolling resistance may apply in a step.
    const float mass = chassis_.bridge.mass;
    const float brake = n > 0 ? command.brake * mass * dt / static_cast<float>(n) : 0.0f;
    const float handbrake =
        handbraked > 0 ? command.handbrake * mass * dt / static_cast<float>(handbraked) : 0.0f;
    const float engine = driven > 0 ? command.drive * mass / static_cast<float>(driven) : 0.0f;
    const float steer = command.steer_degrees * kDegToRad;
    for (std::size_t i = 0; i < n; ++i) {
        const Wheel& w = setup.wheels[i];
        const bool held = w.handbrake && handbrake_on;
        commands_[i] = {w.drive && !held ? engine : 0.0f, brake + (held ? handbrake : 0.0f),
                        w.steer ? steer : 0.0f};
    }
    world_.bridge().drive(vehicle_, commands_);
}

const web::VehicleState* VehicleRig::state() const {
    for (const web::VehicleState& v : world_.bridge().vehicles()) {
        if (v.vehicle == vehicle_) return &v;
    }
    return nullptr;
}

void VehicleRig::place_wheel_objects(const WheelSetup& setup) {
    const web::VehicleState* s = state();
    if (!s) return;
    const std::span<const web::WheelState> wheels = world_.bridge().wheels(*s);
    const std::size_t n = std::min(wheels.size(), setup.wheels.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (Object* o = setup.wheels[i].object.get())
            o->transform().set_position_and_rotation(wheels[i].position, wheels[i].rotation);
    }
}

float VehicleRig::forward_speed() const {
    return dot(chassis_.bridge.velocity, chassis_.bridge.rotation.rotate({0, 0, 1}));
}

float VehicleRig::sideways_speed() const {
    return dot(chassis_.bridge.velocity, chassis_.bridge.rotation.rotate({1, 0, 0}));
}

Vec3 VehicleRig::velocity() const {
    return chassis_.bridge.velocity;
}

bool VehicleRig::grounded(std::size_t wheel) const {
    const web::VehicleState* s = state();
    if (!s) return false;
    const std::span<const web::WheelState> wheels = world_.bridge().wheels(*s);
    return wheel < wheels.size() && wheels[wheel].grounded;
}

}  // namespace platform::physics::detail
