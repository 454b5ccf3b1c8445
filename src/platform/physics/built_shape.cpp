/*
 * Makes a Bullet shape from a collider's description and scale. Boxes, spheres and capsules take
 * their scaled dimensions from helpers, while meshes go through build_mesh, which first copies the
 * scaled vertices and then makes either a convex hull or a triangle tree. The tree keeps pointers
 * into those copies, so the arrays live in the same object as the shape and must not change once
 * it is built.
 */
#include "platform/physics/built_shape.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/physics/shape_dimensions.hpp"

namespace platform::physics::detail {

std::unique_ptr<BuiltShape> BuiltShape::build(const ShapeSpec& shape, const Vec3& scale, bool concave_ok,
                                              std::string_view owner) {
    auto out = std::unique_ptr<BuiltShape>(new BuiltShape);
    switch (shape.kind) {
        case ShapeKind::box: {
            const BoxDimensions d = box_dimensions(shape, scale);
            auto box = std::make_unique<btBoxShape>(btVector3(d.half.x, d.half.y, d.half.z));
            // Bullet takes the margin out of the box's inner size, so the outer size stays the
            // same.
            box->setMargin(d.margin);
            out->shape_ = std::move(box);
            break;
        }
        case ShapeKind::sphere: {
            out->shape_ = std::make_unique<btSphereShape>(sphere_radius(shape, scale));
            break;
        }
        case ShapeKind::capsule: {
            const CapsuleDimensions d = capsule_dimensions(shape, scale);
            // Bullet has a capsule class for each axis. The length it takes leaves out the round
            // caps: radius 0.5 and cylinder 1 make a capsule 2 long.
            if (d.axis == 0) {
                out->shape_ = std::make_unique<btCapsuleShapeX>(d.radius, d.cylinder);
            } else if (d.axis == 1) {
                out->shape_ = std::make_unique<btCapsuleShape>(d.radius, d.cylinder);
            } else {
                out->shape_ = std::make_unique<btCapsuleShapeZ>(d.radius, d.cylinder);
            }
            break;
        }
        case ShapeKind::convex_mesh:
        case ShapeKind::triangle_mesh: {
            const bool convex = shape.kind == ShapeKind::convex_mesh || !concave_ok;
            if (shape.kind == ShapeKind::triangle_mesh && !concave_ok)
                log::warning("{}: a rigid body cannot use a triangle mesh; using its convex hull", owner);
            // On failure the half-filled object is dropped, and callers get null and carry on
            // without this shape.
            if (!shape.mesh || !out->build_mesh(*shape.mesh, absolute(scale), convex, owner)) return nullptr;
            break;
        }
    }
    return out;
}

bool BuiltShape::build_mesh(const CollisionMesh& mesh, const Vec3& scale, bool convex,
                            std::string_view owner) {
    if (mesh.vertices.empty()) {
        log::error("{}: the collision mesh has no vertices", owner);
        return false;
    }
    // Packed as three scalars per vertex, which is the stride given to Bullet below. The array is
    // complete before data() is taken, as later growth could move it.
    vertices_.reserve(mesh.vertices.size() * 3);
    for (const Vec3& v : mesh.vertices) {
        const Vec3 p = v.scaled(scale);
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>(
            vertices_.data(), static_cast<int>(mesh.vertices.size()), static_cast<int>(3 * sizeof(btScalar)));
        // Drops points that do not shape the hull, which makes collision tests cheaper. The hull
        // holds its own copy of the points.
        hull->optimizeConvexHull();
        shape_ = std::move(hull);
        return true;
    }
    const bool whole_triangles = !mesh.indices.empty() && mesh.indices.size() % 3 == 0;
    const bool in_range = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                      [&](std::uint32_t i) { return i < mesh.vertices.size(); });
    // With 4 vertices, five indices fail the first test and an index of 4 fails the second. An
    // empty list passes the range test, so it is refused by the first. Bullet does not check
    // indices itself, and a bad one would read past the vertices.
    if (!whole_triangles || !in_range) {
        log::error(
            "{}: the collision mesh needs three indices per triangle, each naming one of its {} vertices",
            owner, mesh.vertices.size());
        return false;
    }
    indices_.assign(mesh.indices.begin(), mesh.indices.end());
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), vertices_.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The constructor builds the bounding tree from the triangles at once, so both arrays have to
    // be filled by now. The flag asks for compressed tree bounds, which save memory.
    shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    return true;
}

}  // namespace platform::physics::detail
