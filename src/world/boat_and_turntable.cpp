/*
 * Two per-frame motions driven by player input. BoatSimulator turns key edges into held flags and
 * the flags into forces on a body found in start(); TiltAround adds to a stored rotation and
 * writes it to the transform. Both scale by frame time and allow for a missing input service.
 */
#include "world/boat_and_turntable.hpp"

#include "platform/core/input.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace world {

using platform::KeyCode;

namespace {
void follow(const platform::Input& input, KeyCode key, bool& flag) {
    if (input.went_down(key)) flag = true;
    if (input.went_up(key)) flag = false;
}
}  // namespace

void BoatSimulator::start() {
    rigid.reset(object().get_component<platform::physics::RigidBody>());
}

void BoatSimulator::update() {
    const platform::Input* input = world().services().input;
    if (!input) return;
    follow(*input, KeyCode::w, keyPressedW);
    follow(*input, KeyCode::a, keyPressedA);
    follow(*input, KeyCode::s, keyPressedS);
    follow(*input, KeyCode::d, keyPressedD);
    if (!rigid) return;
    const float dt = world().time().delta_time;
    const platform::Vec3 right = transform().right();
    const platform::Vec3 up = transform().up();
    // A frame of 0.02 seconds gives 500 * 0.02 = 10 along the axis; W and S held together cancel
    // out.
    if (keyPressedW) rigid->add_force(right * (kThrust * dt));
    if (keyPressedS) rigid->add_force(right * (-kThrust * dt));
    if (keyPressedD) rigid->add_torque(up * (kTurn * dt));
    if (keyPressedA) rigid->add_torque(up * (-kTurn * dt));
}

void TiltAround::start() {
    localRotation = transform().rotation();
}

void TiltAround::update() {
    const platform::Input* input = world().services().input;
    const float sideways = input ? input->acceleration.x : 0;
    // Adding to one quaternion component changes its length, hence the normalising before it is
    // applied.
    localRotation.y += world().time().delta_time * speed * sideways;
    transform().set_rotation(localRotation.normalized());
}

}  // namespace world
