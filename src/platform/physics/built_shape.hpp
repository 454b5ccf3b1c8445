#pragma once
// BuiltShape: the Bullet shape made from one collider's ShapeSpec at a given scale, together
// with the vertex and index copies a mesh shape points into. Internal to the physics module.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/physics/collider.hpp"

namespace platform::physics::detail {

class BuiltShape {
public:
    // Null (with the reason logged, naming `owner`) when the description makes no shape, such as an
    // empty or broken mesh. With concave_ok false a triangle mesh becomes its convex hull.
    static std::unique_ptr<BuiltShape> build(const ShapeSpec& shape, const Vec3& scale, bool concave_ok,
                                             std::string_view owner);

    btCollisionShape& shape() { return *shape_; }

private:
    bool build_mesh(const CollisionMesh& mesh, const Vec3& scale, bool convex, std::string_view owner);

    // Declared so that the shape goes first, before the arrays it points into.
    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace platform::physics::detail
