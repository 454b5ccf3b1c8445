/*
 * Keeps one vertex array with its two buffers per mesh, and decides at bind time whether they
 * still match the mesh. bind() finds or makes the entry, has upload() fill it when it is stale,
 * and leaves the vertex array bound for the draw. The entries hold the meshes weakly, so the cache
 * keeps none alive; the GL objects stay until collect() or the destructor releases them, with the
 * context still current.
 */
#include "app/desktop/gl/gl_mesh_cache.hpp"

namespace app::desktop::gl {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries_) release(e);
}

// The mesh must not be null, as its revision and its data are read through the pointer.
void GlMeshCache::bind(const std::shared_ptr<const platform::render::Mesh>& mesh) {
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& e = it->second;
    // A dead mesh at the same address is a different mesh: upload afresh.
    const bool stale = added || e.mesh.expired() || e.revision != mesh->revision();
    if (stale) {
        e.mesh = mesh;
        upload(e, *mesh);
    }
    glBindVertexArray(e.vao);
}

void GlMeshCache::upload(Entry& e, const platform::render::Mesh& mesh) {
    // A repeated upload refills the same GL objects, so their names are made only once per entry.
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vertices);
        glGenBuffers(1, &e.indices);
    }
    // Interleaved position, normal, uv; missing normals or uvs read as zero.
    const std::size_t n = mesh.positions.size();
    staging_.assign(n * 8, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &staging_[i * 8];
        v[0] = mesh.positions[i].x, v[1] = mesh.positions[i].y, v[2] = mesh.positions[i].z;
        if (i < mesh.normals.size())
            v[3] = mesh.normals[i].x, v[4] = mesh.normals[i].y, v[5] = mesh.normals[i].z;
        if (i < mesh.uvs.size()) v[6] = mesh.uvs[i].x, v[7] = mesh.uvs[i].y;
    }
    // The vertex array is bound before the buffers because it records the index buffer binding and
    // the attribute pointers set below.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // One vertex takes 32 bytes: the position at byte 0, the normal at 12, the uv at 24.
    constexpr GLsizei stride = 8 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    e.revision = mesh.revision();
    ++uploads_;
}

void GlMeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            // An entry has no destructor that frees its GL objects, so they must go before it is
            // erased.
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::release(Entry& e) {
    if (!e.vao) return;
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vertices);
    glDeleteBuffers(1, &e.indices);
    e.vao = e.vertices = e.indices = 0;
}

}  // namespace app::desktop::gl
