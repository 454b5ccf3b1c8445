/*
 * Independent components that mostly act once at start. Each lookup or reference is tested first,
 * so a missing component or unset field leaves the scene as it is.
 */
#include "world/small_behaviours.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"
#include "world/resume_volume.hpp"

namespace world {

void rigidkinamatic::start() {
    if (auto* body = object().get_component<platform::physics::RigidBody>()) body->set_kinematic(true);
}

void soundOff::start() {
    if (auto* vehicle = object().get_component<platform::physics::VehicleController>())
        vehicle->set_vehicle_enabled(false);
}

void FallowPlayer::start() {
    // The offset is added as it stands, so the player's rotation does not turn it.
    if (Player) transform().set_position(Player->transform().position() + Offest);
}

void MoveCameraToCharacter::update() {
    if (Target) transform().set_position(Target->transform().position());
}

platform::Sequence playaudio::play_later() {
    // Suspends only this sequence; the source is looked up after the wait, so one added meanwhile
    // is still found.
    co_await platform::wait_for(kDelay);
    if (auto* source = object().get_component<platform::audio::AudioSource>())
        source->play_one_shot(message, 1.0f);
}

void resumevolume::start() {
    resume_master_volume(world());
}

void testinstiate::start() {
    if (garagedate) world().instantiate(*garagedate, kSpot, platform::Quat::identity());
}

}  // namespace world
