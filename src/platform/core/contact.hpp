#pragma once
// What a trigger or collision hook learns about the other party.
#include <string_view>

#include "platform/core/math.hpp"

namespace platform {

class Object;

struct Contact {
    Object* other = nullptr;     // the other object (valid for the duration of the call)
    std::string_view other_tag;  // its tag
    int other_layer = 0;         // its layer
    Vec3 point{};                // a contact point in world space (collisions only)
    Vec3 normal{};               // contact normal pointing towards this object (collisions only)
    float impulse = 0;           // total impulse of the contact this step (collisions only)
    // The tag of the rigid body's object when `other` is one of its parts (the "Player" chassis
    // of the bus tagged "bus"); `other_tag` again when `other` is no part.
    std::string_view other_body_tag{};
};

}  // namespace platform
