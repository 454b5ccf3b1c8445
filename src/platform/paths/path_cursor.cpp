/*
 * Places a cursor on a path and turns its segment and metres into a point and a direction, reading
 * the waypoints afresh on each call.
 */
#include "platform/paths/path_cursor.hpp"

#include "platform/core/transform.hpp"

namespace platform::paths {

void PathCursor::reset(const WaypointPath& path, std::size_t index) {
    const std::size_t n = path.count();
    start_ = from_ = n == 0 ? 0 : index % n;
    along_ = 0;
    // On an open path of 4 points, index 3 is the last, so the cursor is finished at once.
    finished_ = path.segment_count() == 0 || (!path.closed && from_ + 1 == n);
    to_ = finished_ ? from_ : (from_ + 1) % n;
}

Vec3 PathCursor::position(const WaypointPath& path) const {
    if (!valid(path)) return path.transform().position();
    const Vec3 a = path.point(from_), b = path.point(to_);
    const float length = distance(a, b);
    return length > 1e-6f ? lerp(a, b, along_ / length) : a;
}

Vec3 PathCursor::direction(const WaypointPath& path) const {
    if (!valid(path)) return {};
    return (path.point(to_) - path.point(from_)).normalized();
}

}  // namespace platform::paths
