#include "world/caustic_decal_polygon.hpp"

#include <array>

namespace world {

using platform::Vec3;

std::optional<CausticDecalPolygon> CausticDecalPolygon::ClipPolygon(const CausticDecalPolygon& polygon,
                                                                    const DecalPlane& plane) {
    // Rounding near a plane can, in theory, add a corner more than the exact count; room for
    // plenty, and a polygon beyond that (never met) is dropped rather than overrun.
    constexpr std::size_t kRoom = 4 * kMaxCorners;
    const std::size_t k = polygon.vertices.size();
    if (k > kRoom) return std::nullopt;
    std::array<bool, kRoom> inside{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < k; ++i) {
        inside[i] = plane.side(polygon.vertices[i]) <= 0;
        if (inside[i]) ++count;
    }
    if (count == 0) return std::nullopt;
    if (count == k) return polygon;
    CausticDecalPolygon clipped;
    for (std::size_t i = 0; i < k; ++i) {
        const std::size_t next = (i + 1) % k;
        if (inside[i]) clipped.vertices.push_back(polygon.vertices[i]);
        if (inside[i] != inside[next])
            clipped.vertices.push_back(LineCast(plane, polygon.vertices[next], polygon.vertices[i]));
    }
    return clipped;
}

Vec3 CausticDecalPolygon::LineCast(const DecalPlane& plane, const Vec3& a, const Vec3& b) {
    const Vec3 direction = (b - a).normalized();
    const float along = platform::dot(plane.normal, direction);
    if (along == 0) return a;  // parallel: only reached for corners on the plane itself
    const float distance = -plane.side(a) / along;
    return a + direction * distance;
}

}  // namespace world
