#pragma once
// Mesh: triangle data the renderer draws. Vertices carry a position, a normal and a texture
// coordinate; triangles are index triples into them; submeshes are ranges of the index list,
// one per material slot of a renderer (an empty submesh list means one submesh of all indices).
//
// Generated meshes (mesh_shapes.hpp) are made once and shared read-only through the MeshLibrary.
// Runtime meshes (decals, trails) are owned by the code that builds them; after changing one it
// calls mark_changed(), and the GPU side re-uploads when revision() moves.
// Triangles wind clockwise seen from their front (left-handed frame): cross(b - a, c - a) points
// out of the front face.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform::render {

struct Submesh {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
};

struct Bounds {
    Vec3 min{}, max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    // A second texture-coordinate set (for baked light or a detail map); empty when the mesh has
    // none. The renderer reads the first set today.
    std::vector<Vec2> uvs2;
    std::vector<std::uint32_t> indices;
    std::vector<Submesh> submeshes;

    std::size_t vertex_count() const { return positions.size(); }
    std::size_t triangle_count() const { return indices.size() / 3; }
    std::size_t submesh_count() const { return submeshes.empty() ? 1 : submeshes.size(); }
    Submesh submesh(std::size_t i) const;

    // Building: clear keeps the storage, so a runtime mesh rebuilt often stops allocating.
    void clear();
    std::uint32_t add_vertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Smooth normals from the triangles (area-weighted).
    void recalculate_normals();
    void recalculate_bounds();
    // Records that the data changed: recomputes the bounds and moves the revision.
    void mark_changed();

    const Bounds& bounds() const { return bounds_; }
    std::uint64_t revision() const { return revision_; }

private:
    Bounds bounds_;
    std::uint64_t revision_ = 0;
};

}  // namespace platform::render
