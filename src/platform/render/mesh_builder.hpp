#pragma once
// MeshBuilder: puts a model together from parts. Each part is a mesh placed by a matrix into one
// material slot; build() joins everything into one mesh with one submesh per slot, in slot
// order, so a renderer draws a many-part model with one draw call per material. Used for the
// built-in models and for merging still scenery into one mesh per material (StaticBatch).
// Normals go through the placement's inverse transpose, so scaled parts still light correctly;
// a placement that mirrors (negative determinant) flips the winding back to front-clockwise.
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace platform::render {

class MeshBuilder {
public:
    explicit MeshBuilder(std::size_t slots) : slots_(slots) {}

    // Adds every submesh of `part`, placed by `placement`, to `slot` (slots past the end are
    // ignored: a programming error caught by the assertion in debug builds).
    void add(std::size_t slot, const Mesh& part, const Mat4& placement = Mat4::identity()) {
        add(slot, part, {0, static_cast<std::uint32_t>(part.indices.size())}, placement);
    }
    // Adds the triangles of one index range of `part` (the vertices they use come along).
    void add(std::size_t slot, const Mesh& part, Submesh range, const Mat4& placement);
    // Shorthand for parts placed by a position and a rotation.
    void add(std::size_t slot, const Mesh& part, const Vec3& position,
             const Quat& rotation = Quat::identity()) {
        add(slot, part, Mat4::trs(position, rotation, {1, 1, 1}));
    }
    bool empty() const;

    // The joined mesh; slots left empty become empty submeshes, so slot i is still submesh i.
    Mesh build(std::string name) const;

private:
    std::vector<Mesh> slots_;
};

}  // namespace platform::render
