#pragma once
// Shared steps of the scripts that end a level: silencing and freezing the
// game (the next scene restores both), and freezing a vehicle in place.
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"

namespace level {

using platform::show;
// Master volume 0; with `freeze`, game time stops too.
void silence(platform::World& world, bool freeze);
// Makes the object's rigid body kinematic (true) or dynamic again (false), if it has one.
void freeze_body(platform::Object* object, bool frozen);
// The passenger doors of the held bus opening (true) or closing: their air hiss and knock,
// heard from the bus.
void door_sound(platform::World& world, const platform::Object* bus, bool opening);
// Enables or disables the camera component of the object with this tag, if there is one.
void enable_tagged_camera(platform::World& world, std::string_view tag, bool enabled);

}  // namespace level
