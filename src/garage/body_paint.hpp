#pragma once
// The body paint of a vehicle, found by name as the garage and level setup both need it: the
// first active mesh renderer on the vehicle or below whose object name contains "MainBody", and
// that renderer's own first material whose name contains "Jism". Also the conversion of a
// material colour to the captured 8-bit colour.
#include "platform/core/math.hpp"

namespace platform {
class Object;
namespace render {
class Material;
}
}  // namespace platform

namespace garage {

// The vehicle's body paint material (this renderer's own instance), or nullptr when the vehicle
// has no active "MainBody" renderer or that renderer has no "Jism" material.
platform::render::Material* find_body_paint(const platform::Object& vehicle);

// Each channel clamped to 0..1, times 255, rounded to the nearest integer with halves going to
// the even neighbour (127.5 gives 128, 254.5 gives 254).
platform::Color32 capture_color(const platform::Color& color);

}  // namespace garage
