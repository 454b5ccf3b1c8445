#pragma once
// PathCursor: a place on a WaypointPath, as the segment it is on (from waypoint `from()` to
// `to()`) and the metres covered along it. Movers advance it by the distance they travel each
// step; it reports every waypoint arrived at. At the end of an open path (or back at the first
// waypoint of a closed one) it stops, or with `loop` goes on: round a closed path, or from the
// first waypoint again on an open one.
#include <cstddef>

#include "platform/paths/waypoint_path.hpp"

namespace platform::paths {

class PathCursor {
public:
    // At waypoint `index`, heading for the next; finished at once if the path has no segment.
    void reset(const WaypointPath& path, std::size_t index);

    // Moves `metres` on, calling reached(index) for each waypoint arrived at; when that returns
    // false the cursor stays at the waypoint (its mover paused or was sent elsewhere).
    template <class Reached>
    void advance(const WaypointPath& path, float metres, bool loop, Reached&& reached);

    Vec3 position(const WaypointPath& path) const;
    // Unit direction of travel on the current segment (zero if the path has none).
    Vec3 direction(const WaypointPath& path) const;
    std::size_t from() const { return from_; }
    std::size_t to() const { return to_; }
    bool finished() const { return finished_; }

private:
    bool valid(const WaypointPath& path) const { return to_ < path.count() && from_ < path.count(); }

    std::size_t start_ = 0;
    std::size_t from_ = 0;
    std::size_t to_ = 0;
    float along_ = 0;
    bool finished_ = true;
};

template <class Reached>
void PathCursor::advance(const WaypointPath& path, float metres, bool loop, Reached&& reached) {
    const std::size_t n = path.count();
    // Each pass crosses one waypoint; the bound keeps a path of coincident points from spinning.
    for (std::size_t guard = 0; metres > 0 && !finished_ && guard < 4 * n + 4; ++guard) {
        if (!valid(path)) {
            finished_ = true;
            return;
        }
        const float left = distance(path.point(from_), path.point(to_)) - along_;
        if (metres < left) {
            along_ += metres;
            return;
        }
        metres -= left;
        const std::size_t arrived = to_;
        from_ = arrived;
        along_ = 0;
        const bool at_end = path.closed ? from_ == start_ : from_ + 1 == n;
        if (at_end && !loop) {
            to_ = from_;
            finished_ = true;
        } else if (!path.closed && from_ + 1 == n) {
            from_ = 0;  // an open loop starts over from its first waypoint
            to_ = 1;
        } else {
            to_ = (from_ + 1) % n;
        }
        if (!reached(arrived)) return;
    }
}

}  // namespace platform::paths
