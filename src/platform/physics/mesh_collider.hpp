#pragma once
// MeshCollider: a shape made from triangles. With `convex` set, the convex hull of the vertices
// (usable on rigid bodies); otherwise the triangles themselves, which suit static geometry such
// as roads and kerbs. A rigid body cannot be made of a triangle mesh: there the hull is used
// and a warning says so.
#include "platform/physics/collider.hpp"
#include "platform/physics/collision_mesh.hpp"

namespace platform::physics {

class MeshCollider : public Collider {
public:
    template <class V>
    void describe(V& v) {
        Collider::describe(v);
        v.field("convex", convex_);
        v.field("mesh", mesh_);
    }

    ShapeSpec shape() const override;
    const CollisionMesh& mesh() const { return mesh_; }
    void set_mesh(CollisionMesh mesh);
    bool convex() const { return convex_; }
    void set_convex(bool convex);

private:
    bool convex_ = false;
    CollisionMesh mesh_;
};

}  // namespace platform::physics
