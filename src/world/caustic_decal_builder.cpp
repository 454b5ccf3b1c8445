/*
 * Turns triangles into clipped decal geometry with shared vertices, held in static buffers.
 * BuildDecalForObject() finds the placement in decal space, BuildDecalForMesh() filters and clips
 * the triangles, and AddPolygon() sends their corners through AddVertex(), which reuses close
 * neighbours. Positions, normals and texture coordinates are parallel arrays, the coordinates
 * being filled in after each mesh. Push() moves the vertices and so marks the hash stale;
 * CreateMesh() copies the buffers out and resets them.
 */
#include "world/caustic_decal_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "world/caustic_decal.hpp"
#include "world/transform_matrices.hpp"

namespace world {

using platform::Vec3;

namespace {

// The box's faces, in clipping order: +x, -x, +y, -y, +z, -z, each half a unit out.
const std::array<DecalPlane, 6> kBoxPlanes = {{{{1, 0, 0}, -0.5f},
                                               {{-1, 0, 0}, -0.5f},
                                               {{0, 1, 0}, -0.5f},
                                               {{0, -1, 0}, -0.5f},
                                               {{0, 0, 1}, -0.5f},
                                               {{0, 0, -1}, -0.5f}}};

Vec3 normal_or_zero(const Vec3& v) {
    const float length = v.length();
    // A length under kShortNormal gives the zero vector instead of a division by almost nothing.
    // AngleToDecal() rates that vector 0 degrees, so a degenerate triangle passes the angle test
    // whenever maxAngle is above 0.
    return length < CausticDecalBuilder::kShortNormal ? Vec3{} : v / length;
}

}  // namespace

float CausticDecalBuilder::AngleToDecal(const Vec3& normal) {
    if (normal == Vec3{}) return 0;
    // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos would
    // return NaN.
    const float cosine = std::clamp(platform::dot(normal, {0, 0, -1}), -1.0f, 1.0f);
    if (cosine == 0) return 90;  // exactly perpendicular, whatever acos rounds to
    return std::acos(cosine) * platform::kRadToDeg;
}

void CausticDecalBuilder::BuildDecalForObject(const CausticDecal& decal,
                                              const platform::Object& affectedObject) {
    const auto* renderer = affectedObject.get_component<platform::render::MeshRenderer>();
    if (!renderer || !renderer->mesh()) return;
    // The product applies right to left, mesh to world and then world to decal, so clipping can
    // use a fixed unit cube however the decal is turned or scaled.
    BuildDecalForMesh(*renderer->mesh(), world_to_local(decal.transform()) * renderer->world_matrix(),
                      decal.maxAngle);
}

void CausticDecalBuilder::BuildDecalForMesh(const platform::render::Mesh& mesh,
                                            const platform::Mat4& to_decal, float maxAngle) {
    // Remembers where this mesh's new vertices begin; the ones it merges into already have texture
    // coordinates.
    const std::size_t start = bufVertices.size();
    // Drops trailing indices that make no whole triangle: 8 indices leave 6.
    const std::size_t corners = mesh.indices.size() - mesh.indices.size() % 3;
    for (std::size_t i = 0; i < corners; i += 3) {
        const Vec3 c1 = to_decal.transform_point(mesh.positions[mesh.indices[i]]);
        const Vec3 c2 = to_decal.transform_point(mesh.positions[mesh.indices[i + 1]]);
        const Vec3 c3 = to_decal.transform_point(mesh.positions[mesh.indices[i + 2]]);
        const Vec3 n = normal_or_zero(platform::cross(c2 - c1, c3 - c1));
        // With maxAngle at 90, a face exactly perpendicular to the decal's direction is left out,
        // as equality counts.
        if (AngleToDecal(n) >= maxAngle) continue;
        std::optional<CausticDecalPolygon> polygon = CausticDecalPolygon(c1, c2, c3);
        for (const DecalPlane& plane : kBoxPlanes) {
            polygon = CausticDecalPolygon::ClipPolygon(*polygon, plane);
            // Leaving the loop here matters, since the next pass would dereference an empty
            // optional.
            if (!polygon) break;
        }
        if (polygon) AddPolygon(*polygon, n);
    }
    GenerateTexCoords(start);
}

void CausticDecalBuilder::AddPolygon(const CausticDecalPolygon& polygon, const Vec3& normal) {
    const auto& corners = polygon.vertices;
    if (corners.size() < 3) return;
    const std::uint32_t i0 = AddVertex(corners[0], normal);
    // Five corners give the triangles (0,1,2), (0,2,3) and (0,3,4). An inner corner is submitted
    // twice, and the second time AddVertex() finds the one already stored.
    for (std::size_t j = 1; j + 1 < corners.size(); ++j) {
        const std::uint32_t i1 = AddVertex(corners[j], normal);
        const std::uint32_t i2 = AddVertex(corners[j + 1], normal);
        bufIndices.insert(bufIndices.end(), {i0, i1, i2});
    }
}

std::uint32_t CausticDecalBuilder::AddVertex(const Vec3& p, const Vec3& normal) {
    const int found = FindVertex(p);
    if (found == -1) {
        bufVertices.push_back(p);
        bufNormals.push_back(normal);
        return static_cast<std::uint32_t>(bufVertices.size() - 1);
    }
    Vec3& merged = bufNormals[static_cast<std::size_t>(found)];
    // Normalizing after each merge makes this a running blend: (0,0,-1) and (1,0,0) give about
    // (0.71,0,-0.71). Opposed normals cancel to zero, and Push() leaves such a vertex in place
    // unless a later face adds to it.
    merged = normal_or_zero(merged + normal);
    return static_cast<std::uint32_t>(found);
}

int CausticDecalBuilder::FindVertex(const Vec3& p) {
    if (vertex_search == VertexSearch::scan) return FindVertexByScan(p);
    sync_index();
    return index_.find(bufVertices, p);
}

int CausticDecalBuilder::FindVertexByScan(const Vec3& p) {
    // Going up from 0 returns the lowest matching index, the same choice the hash makes among its
    // candidates.
    for (std::size_t i = 0; i < bufVertices.size(); ++i) {
        if (platform::distance(bufVertices[i], p) < kMergeDistance) return static_cast<int>(i);
    }
    return -1;
}

// Files the vertices appended since the last search, so AddVertex() need not touch the hash. A
// stale index, or one larger than the buffer, is emptied and refilled from the first vertex.
void CausticDecalBuilder::sync_index() {
    if (index_stale_ || index_.size() > bufVertices.size()) {
        index_.clear();
        index_stale_ = false;
    }
    for (std::size_t i = index_.size(); i < bufVertices.size(); ++i)
        index_.add(static_cast<std::uint32_t>(i), bufVertices[i]);
}

// Projects flat along z, moving -0.5 .. 0.5 to 0 .. 1: x = 0.2 gives 0.7. Running before Push()
// keeps the lift out of the coordinates.
void CausticDecalBuilder::GenerateTexCoords(std::size_t start) {
    for (std::size_t i = start; i < bufVertices.size(); ++i)
        bufTexCoords.push_back({bufVertices[i].x + 0.5f, bufVertices[i].y + 0.5f});
}

void CausticDecalBuilder::Push(float distance) {
    // The distance is in decal units, so a decal scaled by 2 turns 0.009 into 0.018 in the world.
    // Repeated calls add up.
    for (std::size_t i = 0; i < bufVertices.size(); ++i) bufVertices[i] += bufNormals[i] * distance;
    index_stale_ = true;
}

std::shared_ptr<platform::render::Mesh> CausticDecalBuilder::CreateMesh() {
    if (bufIndices.empty()) return nullptr;
    auto mesh = std::make_shared<platform::render::Mesh>();
    mesh->name = "CausticDecal";
    mesh->positions = bufVertices;
    mesh->normals = bufNormals;
    mesh->uvs = bufTexCoords;
    mesh->uvs2 = bufTexCoords;
    mesh->indices = bufIndices;
    mesh->mark_changed();
    Reset();
    return mesh;
}

void CausticDecalBuilder::Reset() {
    bufVertices.clear();
    bufNormals.clear();
    bufTexCoords.clear();
    bufIndices.clear();
    index_.clear();
    index_stale_ = false;
}

}  // namespace world
