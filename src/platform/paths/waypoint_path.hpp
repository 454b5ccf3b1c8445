#pragma once
// WaypointPath: an ordered line of points that followers and traffic agents travel. The points
// are the waypoint objects, when any are given (so a level designer moves them in the scene),
// else the listed points, local to the path's object. A closed path joins its last point back
// to its first.
//   { "type": "WaypointPath", "waypoints": ["/Route/P0", "/Route/P1", "/Route/P2"] }
//   { "type": "WaypointPath", "points": [[0, 0, 0], [10, 0, 0], [10, 0, 10]], "closed": true }
// Positions are read live, so waypoints may move; a destroyed waypoint stands at the path's
// own position.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace platform::paths {

class WaypointPath : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("waypoints", waypoints);
        v.field("points", points);
        v.field("closed", closed);
    }

    std::size_t count() const { return waypoints.empty() ? points.size() : waypoints.size(); }
    // World position of point i (i < count()).
    Vec3 point(std::size_t i) const;
    std::size_t segment_count() const;
    // Total length of the segments, in metres.
    float length() const;

    std::vector<Ref<Object>> waypoints;
    std::vector<Vec3> points;
    bool closed = false;
};

}  // namespace platform::paths
