/*
 * Builds triangle data and keeps its derived values. Callers append vertices and triangles, may
 * derive normals from them, and finish with mark_changed so bounds and revision match the data.
 */
#include "platform/render/mesh.hpp"

#include <algorithm>

namespace platform::render {

// With no submesh list, i is ignored; otherwise it must be below submeshes.size().
Submesh Mesh::submesh(std::size_t i) const {
    if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
    return submeshes[i];
}

// The name and the revision survive a clear, so the revision keeps counting up across rebuilds.
void Mesh::clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    uvs2.clear();
    indices.clear();
    submeshes.clear();
    bounds_ = {};
}

std::uint32_t Mesh::add_vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void Mesh::recalculate_normals() {
    normals.assign(positions.size(), Vec3{});
    // Writing i + 2 on the left skips an incomplete last triple and avoids the unsigned wrap of
    // size() - 2 on an empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The unnormalised cross product weights each face by its area.
        const Vec3 face = cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& n : normals) n = n.normalized();
}

void Mesh::recalculate_bounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    bounds_ = {positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y),
                       std::min(bounds_.min.z, p.z)};
        bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y),
                       std::max(bounds_.max.z, p.z)};
    }
}

void Mesh::mark_changed() {
    recalculate_bounds();
    ++revision_;
}

}  // namespace platform::render
