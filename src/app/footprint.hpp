#pragma once
// Footprint: what an upright box covers on the ground plane (x, z) and between which heights.
// Level content is built of boxes turned only about the vertical, so a footprint is a convex
// quad with a height range; two footprints touch when their quads overlap (separating-axis
// test) and their height ranges overlap. Used by the level map and the content checks to read
// the boxes of a loaded level: colliders (what the game collides with) and renderers (what it
// draws).
#include <array>

#include "platform/core/math.hpp"

namespace platform {
class Object;
namespace physics {
class BoxCollider;
}
namespace render {
class MeshRenderer;
}
}  // namespace platform

namespace app {

struct Footprint {
    std::array<platform::Vec2, 4> corners;  // (x, z), in order around the quad
    float bottom = 0;
    float top = 0;

    // A box of half extents across (x) and along (z) the heading, standing on `bottom`.
    static Footprint box(platform::Vec2 centre, float heading_degrees, float half_width, float half_length,
                         float bottom, float top);
    // The collider's box as placed in the world.
    static Footprint of(const platform::physics::BoxCollider& collider);
    // The renderer's mesh bounds as placed in the world.
    static Footprint of(const platform::render::MeshRenderer& renderer);

    bool overlaps(const Footprint& other) const;
    bool contains(platform::Vec2 point) const;
    platform::Vec2 centre() const;
};

}  // namespace app
