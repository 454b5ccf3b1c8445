#pragma once
// CausticDecalBuilder: wraps a caustic-light decal mesh around the meshes inside a decal box.
// The box is the decal object's local unit cube (-0.5 .. 0.5 on each axis); the decal shines
// along its local -z. A build adds each covered object (BuildDecalForObject), lifts the result
// off the surfaces (Push) and takes the mesh (CreateMesh); the buffers below are shared by all
// decals and emptied only by CreateMesh, so one decal is built at a time.
//
// Per triangle, in decal space: faces turned maxAngle or more away from -z are left out, the
// rest is clipped against the box's six planes and added as a fan. Vertices closer than 0.01
// to one already buffered (from any object of this build) are merged into it, their normals
// summed. The merge search is a spatial hash (DecalVertexIndex); the plain scan of every
// buffered vertex is kept beside it, with the same results, as the reference.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"
#include "world/caustic_decal_polygon.hpp"
#include "world/decal_vertex_index.hpp"

namespace platform {
class Object;
}

namespace world {

class CausticDecal;

enum class VertexSearch { spatial_hash, scan };

class CausticDecalBuilder {
public:
    static constexpr float kMergeDistance = 0.01f;  // decal-local units: 1 % of the box
    static constexpr float kShortNormal = 0.00001f;

    static inline std::vector<platform::Vec3> bufVertices;
    static inline std::vector<platform::Vec3> bufNormals;
    static inline std::vector<platform::Vec2> bufTexCoords;
    static inline std::vector<std::uint32_t> bufIndices;
    // How FindVertex searches; the scan is the reference the hash is checked against.
    static inline VertexSearch vertex_search = VertexSearch::spatial_hash;

    // Adds the clipped faces of the object's mesh (its MeshRenderer's) to the buffers.
    static void BuildDecalForObject(const CausticDecal& decal, const platform::Object& affectedObject);
    // The same for a mesh given with its placement in decal space (the build tool's entry).
    static void BuildDecalForMesh(const platform::render::Mesh& mesh, const platform::Mat4& to_decal,
                                  float maxAngle);
    static void Push(float distance);
    // A mesh of the buffers and the buffers emptied; nullptr (buffers kept) without triangles.
    static std::shared_ptr<platform::render::Mesh> CreateMesh();

    static void AddPolygon(const CausticDecalPolygon& polygon, const platform::Vec3& normal);
    static std::uint32_t AddVertex(const platform::Vec3& p, const platform::Vec3& normal);
    static int FindVertex(const platform::Vec3& p);
    static int FindVertexByScan(const platform::Vec3& p);
    static void GenerateTexCoords(std::size_t start);

    // The angle in degrees between a face normal and the decal's -z (0 for a zero normal).
    static float AngleToDecal(const platform::Vec3& normal);
    // Empties the buffers (program start and tests).
    static void Reset();

private:
    static void sync_index();

    static inline DecalVertexIndex index_{kMergeDistance};
    static inline bool index_stale_ = false;  // vertices moved since they were filed
};

}  // namespace world
