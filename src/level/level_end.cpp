/*
 * Shared helpers for scripts that end or pause a level: sound, game time, vehicle bodies, door
 * sounds and tagged cameras. Each does nothing for a service, object or component that is absent,
 * so callers need not check first.
 */
#include "level/level_end.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"

namespace level {

void silence(platform::World& world, bool freeze) {
    if (auto* audio = world.services().audio) audio->set_master_volume(0);
    // Passing false leaves the time scale unchanged; it does not restart a stopped game.
    if (freeze) world.time().time_scale = 0;
}

// A kinematic body ignores forces and gravity, which is what holds the vehicle still.
void freeze_body(platform::Object* object, bool frozen) {
    if (!object) return;
    if (auto* body = object->get_component<platform::physics::RigidBody>()) body->set_kinematic(frozen);
}

void door_sound(platform::World& world, const platform::Object* bus, bool opening) {
    auto* audio = world.services().audio;
    if (!audio || !bus) return;
    audio->play_at(opening ? "door_open" : "door_close", 0.8f, bus->transform().position());
}

void enable_tagged_camera(platform::World& world, std::string_view tag, bool enabled) {
    // Tagged objects may be inactive cameras: look among all objects with that tag.
    platform::Object* o = world.find_with_tag(tag);
    if (!o) return;
    if (auto* camera = o->get_component<platform::render::Camera>()) camera->set_enabled(enabled);
}

}  // namespace level
