#include "platform/physics/built_shape.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace platform::physics::detail {

namespace {

// Bullet keeps a collision margin around convex shapes; boxes keep it inside their faces, but
// it must stay well below the smallest dimension or thin boxes grow.
constexpr float kMargin = 0.04f;
constexpr float kMinExtent = 0.001f;

Vec3 absolute(const Vec3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

std::unique_ptr<BuiltShape> BuiltShape::build(const ShapeSpec& shape, const Vec3& scale, bool concave_ok,
                                              std::string_view owner) {
    auto out = std::unique_ptr<BuiltShape>(new BuiltShape);
    const Vec3 s = absolute(scale);
    switch (shape.kind) {
        case ShapeKind::box: {
            const Vec3 half = absolute(shape.size.scaled(s)) * 0.5f;
            const float smallest = std::max(std::min({half.x, half.y, half.z}), kMinExtent);
            auto box = std::make_unique<btBoxShape>(btVector3(
                std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)));
            box->setMargin(std::min(kMargin, smallest * 0.5f));
            out->shape_ = std::move(box);
            break;
        }
        case ShapeKind::sphere: {
            const float r = std::abs(shape.radius) * std::max({s.x, s.y, s.z});
            out->shape_ = std::make_unique<btSphereShape>(std::max(r, kMinExtent));
            break;
        }
        case ShapeKind::capsule: {
            const int axis = std::clamp(shape.axis, 0, 2);
            const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
            const float across = axis == 0   ? std::max(s.y, s.z)
                                 : axis == 1 ? std::max(s.x, s.z)
                                             : std::max(s.x, s.y);
            const float r = std::max(std::abs(shape.radius) * across, kMinExtent);
            const float cylinder = std::max(std::abs(shape.height) * along - 2 * r, 0.0f);
            if (axis == 0) {
                out->shape_ = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 1) {
                out->shape_ = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                out->shape_ = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            break;
        }
        case ShapeKind::convex_mesh:
        case ShapeKind::triangle_mesh: {
            const bool convex = shape.kind == ShapeKind::convex_mesh || !concave_ok;
            if (shape.kind == ShapeKind::triangle_mesh && !concave_ok)
                log::warning("{}: a rigid body cannot use a triangle mesh; using its convex hull", owner);
            if (!shape.mesh || !out->build_mesh(*shape.mesh, s, convex, owner)) return nullptr;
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
    vertices_.reserve(mesh.vertices.size() * 3);
    for (const Vec3& v : mesh.vertices) {
        const Vec3 p = v.scaled(scale);
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
    }
    if (convex) {
        auto hull = std::make_unique<btConvexHullShape>(
            vertices_.data(), static_cast<int>(mesh.vertices.size()), static_cast<int>(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        shape_ = std::move(hull);
        return true;
    }
    const bool whole_triangles = !mesh.indices.empty() && mesh.indices.size() % 3 == 0;
    const bool in_range = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                      [&](std::uint32_t i) { return i < mesh.vertices.size(); });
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
    shape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
    return true;
}

}  // namespace platform::physics::detail
