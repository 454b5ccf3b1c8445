/*
 * Merges placed parts into one mesh per slot, then joins the slots. Each add copies vertices into
 * the slot's own index space, correcting normals and winding for the placement. build appends the
 * slots one after another, shifts each one's indices past the vertices before it and records its
 * range as a submesh. It leaves the slots unchanged, so more parts can be added and built again.
 */
#include "platform/render/mesh_builder.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace platform::render {

namespace {

// Rows of the cofactor matrix of the placement's 3x3 part: proportional to its inverse
// transpose, which is what carries normals.
struct NormalMatrix {
    Vec3 rows[3];
    float determinant = 1;

    explicit NormalMatrix(const Mat4& m) {
        const Vec3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
        const Vec3 c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
        const Vec3 c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        // Crossing the columns gives the cofactors without a division. A scale of (2, 1, 1) yields
        // rows (1, 0, 0), (0, 2, 0) and (0, 0, 2), so the normal (1, 1, 0) turns into (1, 2, 0)
        // before normalising.
        const Vec3 x = cross(c1, c2), y = cross(c2, c0), z = cross(c0, c1);
        determinant = dot(c0, x);
        rows[0] = {x.x, y.x, z.x};
        rows[1] = {x.y, y.y, z.y};
        rows[2] = {x.z, y.z, z.z};
    }
    Vec3 apply(const Vec3& n) const {
        const Vec3 out{dot(rows[0], n), dot(rows[1], n), dot(rows[2], n)};
        // Cofactors carry the determinant's sign, so under a mirroring placement the normals would
        // point inward without this flip.
        return (determinant < 0 ? out * -1.0f : out).normalized();
    }
};

}  // namespace

void MeshBuilder::add(std::size_t slot, const Mesh& part, Submesh range, const Mat4& placement) {
    assert(slot < slots_.size() && "MeshBuilder: no such material slot");
    if (slot >= slots_.size()) return;
    Mesh& into = slots_[slot];
    const NormalMatrix normals(placement);
    // Must be read before vertices are appended: it is where this part's vertices start within the
    // slot.
    const auto base = static_cast<std::uint32_t>(into.vertex_count());
    // A range takes the vertices from its lowest to its highest index along.
    std::uint32_t low = UINT32_MAX, high = 0;
    const std::size_t end = std::min<std::size_t>(part.indices.size(), range.first_index + range.index_count);
    for (std::size_t t = range.first_index; t < end; ++t) {
        low = std::min(low, part.indices[t]);
        high = std::max(high, part.indices[t]);
    }
    // low stays above high when the range held no indices, so there is nothing to copy.
    if (low > high) return;
    for (std::uint32_t i = low; i <= high; ++i) {
        into.add_vertex(placement.transform_point(part.positions[i]), normals.apply(part.normals[i]),
                        i < part.uvs.size() ? part.uvs[i] : Vec2{});
    }
    const bool mirrored = normals.determinant < 0;
    for (std::size_t t = range.first_index; t + 2 < end; t += 3) {
        // Moves an index from the part's numbering to the slot's: with base 10 and low 4, index 6
        // becomes 12.
        const std::uint32_t a = base + part.indices[t] - low, b = base + part.indices[t + 1] - low,
                            c = base + part.indices[t + 2] - low;
        if (mirrored) {
            into.add_triangle(a, c, b);
        } else {
            into.add_triangle(a, b, c);
        }
    }
}

bool MeshBuilder::empty() const {
    for (const Mesh& m : slots_) {
        if (!m.indices.empty()) return false;
    }
    return true;
}

Mesh MeshBuilder::build(std::string name) const {
    Mesh mesh;
    for (const Mesh& part : slots_) {
        const auto base = static_cast<std::uint32_t>(mesh.vertex_count());
        const auto first = static_cast<std::uint32_t>(mesh.indices.size());
        mesh.positions.insert(mesh.positions.end(), part.positions.begin(), part.positions.end());
        mesh.normals.insert(mesh.normals.end(), part.normals.begin(), part.normals.end());
        mesh.uvs.insert(mesh.uvs.end(), part.uvs.begin(), part.uvs.end());
        for (std::uint32_t index : part.indices) mesh.indices.push_back(base + index);
        mesh.submeshes.push_back({first, static_cast<std::uint32_t>(part.indices.size())});
    }
    mesh.name = std::move(name);
    mesh.mark_changed();
    return mesh;
}

}  // namespace platform::render
