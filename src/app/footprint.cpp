/*
 * Reduces boxes to four ground corners and a height range, then answers overlap and containment
 * questions on them. Colliders and renderers go through placed(), which applies the object's
 * transform, while box() computes the corners from a heading. Both list the corners in order
 * around the quad, which the edge loops of overlaps() and contains() and the diagonal in centre()
 * rely on.
 */
#include "app/footprint.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace app {

using platform::kDegToRad;
using platform::Vec2;
using platform::Vec3;

namespace {

// The box between `min` and `max` in the object's space, placed in the world.
Footprint placed(const platform::Object& object, const Vec3& min, const Vec3& max) {
    Footprint f;
    const Vec3 local[4] = {
        {min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, min.y, max.z}, {min.x, min.y, max.z}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 w = object.transform().transform_point(local[i]);
        f.corners[static_cast<std::size_t>(i)] = {w.x, w.z};
    }
    const float y0 = object.transform().transform_point(min).y;
    // Taking the smaller and larger height keeps bottom <= top even if the transform flips the
    // box.
    const float y1 = object.transform().transform_point(max).y;
    f.bottom = std::min(y0, y1);
    f.top = std::max(y0, y1);
    return f;
}

// The interval a quad covers along an axis.
void project(const Footprint& f, Vec2 axis, float& lo, float& hi) {
    lo = hi = f.corners[0].x * axis.x + f.corners[0].y * axis.y;
    for (const Vec2& c : f.corners) {
        const float d = c.x * axis.x + c.y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Whether some edge normal of `f` separates the two quads.
bool separated_by_edges_of(const Footprint& f, const Footprint& a, const Footprint& b) {
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = f.corners[i], q = f.corners[(i + 1) % 4];
        // The edge turned by a right angle: (0,0) to (2,0) gives (0,-2). It is not normalised,
        // which is harmless because both quads are projected on the same axis and only compared
        // with each other.
        const Vec2 axis{q.y - p.y, p.x - q.x};
        float a0, a1, b0, b1;
        project(a, axis, a0, a1);
        project(b, axis, b0, b1);
        // Intervals that merely touch count as separated, so boxes sharing an edge do not overlap.
        // An edge of zero length gives a zero axis on which everything projects to 0, so a quad
        // without width is separated from everything.
        if (a1 <= b0 || b1 <= a0) return true;
    }
    return false;
}

}  // namespace

Footprint Footprint::box(Vec2 centre, float heading_degrees, float half_width, float half_length,
                         float bottom, float top) {
    const float h = heading_degrees * kDegToRad;
    // Heading 0 faces +z and 90 faces +x. At 90 degrees, a box of half width 1 and half length 2
    // around the origin starts at corner (-2, 1) and covers x from -2 to 2 and z from -1 to 1.
    const Vec2 forward{std::sin(h), std::cos(h)}, right{std::cos(h), -std::sin(h)};
    Footprint f;
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        const float across = signs[i][0] * half_width, ahead = signs[i][1] * half_length;
        f.corners[i] = {centre.x + right.x * across + forward.x * ahead,
                        centre.y + right.y * across + forward.y * ahead};
    }
    f.bottom = bottom;
    f.top = top;
    return f;
}

Footprint Footprint::of(const platform::physics::BoxCollider& collider) {
    const Vec3 half = collider.size() * 0.5f;
    return placed(collider.object(), collider.center() - half, collider.center() + half);
}

Footprint Footprint::of(const platform::render::MeshRenderer& renderer) {
    const platform::render::Bounds bounds =
        renderer.mesh() ? renderer.mesh()->bounds() : platform::render::Bounds{};
    return placed(renderer.object(), bounds.min, bounds.max);
}

bool Footprint::overlaps(const Footprint& other) const {
    if (top <= other.bottom || other.top <= bottom) return false;
    // The edges of both quads must be tried: two turned quads can be apart along a normal of only
    // one of them.
    return !separated_by_edges_of(*this, *this, other) && !separated_by_edges_of(other, *this, other);
}

bool Footprint::contains(Vec2 point) const {
    // Inside a convex quad: on the same side of every edge.
    float sign = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = corners[i], q = corners[(i + 1) % 4];
        const float cross = (q.x - p.x) * (point.y - p.y) - (q.y - p.y) * (point.x - p.x);
        // A point on the line of an edge gives no side, so points on the border count as inside.
        // The first nonzero cross product sets the expected sign, so either winding works. Heights
        // play no part.
        if (cross == 0) continue;
        if (sign == 0) sign = cross;
        if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

Vec2 Footprint::centre() const {
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

}  // namespace app
