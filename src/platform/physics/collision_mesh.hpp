#pragma once
// Triangles for a MeshCollider: vertices in the object's local space and three indices per
// triangle. Kept as plain arrays so a render mesh can hand over its data without physics knowing
// the render model. Scene files give "vertices": [[x, y, z], ...] and "indices": [0, 1, 2, ...].
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace platform::physics {

struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;

    template <class V>
    void describe(V& v) {
        v.field("vertices", vertices);
        v.field("indices", indices);
    }
};

}  // namespace platform::physics
