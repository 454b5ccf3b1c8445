/*
 * Turns waypoints or local points into world positions and sums the straight segments between
 * them, reading the transforms anew at each call.
 */
#include "platform/paths/waypoint_path.hpp"

#include "platform/core/object.hpp"

namespace platform::paths {

Vec3 WaypointPath::point(std::size_t i) const {
    if (waypoints.empty()) return transform().transform_point(points[i]);
    const Object* w = waypoints[i].get();
    return w ? w->transform().position() : transform().position();
}

std::size_t WaypointPath::segment_count() const {
    const std::size_t n = count();
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

float WaypointPath::length() const {
    const std::size_t n = count();
    float total = 0;
    // With four points, a closed path ends with the segment from 3 to (3 + 1) % 4 = 0, an open one
    // with 2 to 3.
    for (std::size_t i = 0; i < segment_count(); ++i) total += distance(point(i), point((i + 1) % n));
    return total;
}

}  // namespace platform::paths
