#pragma once
// CausticDecalPolygon: a convex polygon being clipped against the decal box, one plane at a time
// (Sutherland-Hodgman). A triangle gains at most one corner per plane, so nine corners is the
// most a triangle clipped by the box's six planes can have.
#include <optional>
#include <vector>

#include "platform/core/math.hpp"

namespace world {

// A plane n . p + distance = 0; points with n . p + distance <= 0 are inside (on the box's side).
struct DecalPlane {
    platform::Vec3 normal;
    float distance = 0;
    float side(const platform::Vec3& p) const { return platform::dot(normal, p) + distance; }
};

class CausticDecalPolygon {
public:
    static constexpr std::size_t kMaxCorners = 9;

    CausticDecalPolygon() { vertices.reserve(kMaxCorners); }
    CausticDecalPolygon(const platform::Vec3& a, const platform::Vec3& b, const platform::Vec3& c)
        : CausticDecalPolygon() {
        vertices = {a, b, c};
    }

    // The part of `polygon` inside `plane`: the polygon itself when all of it is inside, none
    // when nothing is.
    static std::optional<CausticDecalPolygon> ClipPolygon(const CausticDecalPolygon& polygon,
                                                          const DecalPlane& plane);
    // Where the line from `a` through `b` meets the plane.
    static platform::Vec3 LineCast(const DecalPlane& plane, const platform::Vec3& a, const platform::Vec3& b);

    std::vector<platform::Vec3> vertices;
};

}  // namespace world
