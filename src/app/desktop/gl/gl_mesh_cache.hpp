#pragma once
// GlMeshCache: the GPU copies of meshes. A mesh is uploaded the first time it is drawn and kept;
// it is uploaded again only when its revision() moves (runtime meshes) or when the mesh it was
// made from is gone and another took its address. Entries whose mesh has died are dropped by
// collect(), which the renderer calls after scene loads.
#include "app/desktop/gl/gl_api.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.hpp"

namespace app::desktop::gl {

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Binds the vertex array of `mesh`, uploading it first when needed.
    void bind(const std::shared_ptr<const platform::render::Mesh>& mesh);
    void collect();
    std::size_t size() const { return entries_.size(); }
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const platform::render::Mesh> mesh;
        std::uint64_t revision = 0;
        GLuint vao = 0, vertices = 0, indices = 0;
    };
    void upload(Entry& e, const platform::render::Mesh& mesh);
    static void release(Entry& e);

    std::unordered_map<const platform::render::Mesh*, Entry> entries_;
    std::vector<float> staging_;
    std::uint64_t uploads_ = 0;
};

}  // namespace app::desktop::gl
