/*
 * Describes the triangles as a hull or a plain mesh, rebuilding after each setter.
 */
#include "platform/physics/mesh_collider.hpp"

#include <utility>

namespace platform::physics {

ShapeSpec MeshCollider::shape() const {
    ShapeSpec s;
    s.kind = convex_ ? ShapeKind::convex_mesh : ShapeKind::triangle_mesh;
    // Points at this collider's own mesh, not a copy.
    s.mesh = &mesh_;
    return s;
}

void MeshCollider::set_mesh(CollisionMesh mesh) {
    mesh_ = std::move(mesh);
    rebuild();
}

void MeshCollider::set_convex(bool convex) {
    convex_ = convex;
    rebuild();
}

}  // namespace platform::physics
