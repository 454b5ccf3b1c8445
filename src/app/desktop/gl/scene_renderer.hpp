#pragma once
// SceneRenderer: draws a DrawList with GL: clears as the camera asks, draws the opaque
// submeshes batch by batch (a material's uniforms and texture are set once per batch, then one
// draw per submesh), the sky behind them, the transparent submeshes back to front, and every
// world quad (particles, sprites) in one instanced draw. Lighting and fog come from the
// RenderSettings; meshes live in the GlMeshCache.
#include <epoxy/gl.h>

#include <filesystem>
#include <vector>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/gl/gl_mesh_cache.hpp"
#include "app/desktop/gl/gl_program.hpp"
#include "app/desktop/gl/gl_textures.hpp"

namespace platform::render {
class RenderSettings;
}

namespace app::desktop::gl {

class SceneRenderer {
public:
    // Textures are loaded from `texture_dir` (see GlTextures).
    explicit SceneRenderer(const std::filesystem::path& texture_dir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const { return mesh_.valid() && sky_.valid() && quad_.valid(); }
    // Draws into the bound framebuffer; returns the draw calls made.
    int draw(const DrawList& list, const platform::render::RenderSettings* settings);
    GlMeshCache& meshes() { return meshes_; }
    GlTextures& textures() { return textures_; }

private:
    struct MeshUniforms {
        GLint model, view_projection, color, emission, texture, textured, ambient, sun_direction, sun_color,
            light_count, light_position, light_direction, light_color, eye, fog_mode, fog, fog_color;
        GLint tiling, uv_origin, emission_map;
    };
    struct SkyUniforms {
        GLint forward, right, up, zenith, rotation, sun_direction, sun_color, fog, fog_color;
    };
    void set_frame_uniforms(const DrawList& list, const platform::render::RenderSettings* settings);
    int draw_items(std::span<const DrawItem> items);
    int draw_sky(const DrawList& list, const platform::render::RenderSettings& settings);
    int draw_quads(const DrawList& list);

    GlProgram mesh_;
    GlProgram sky_;
    GlProgram quad_;
    MeshUniforms u_{};
    SkyUniforms sky_u_{};
    GLint quad_view_projection_ = -1;
    GlMeshCache meshes_;
    GlTextures textures_;
    GLuint empty_vao_ = 0;
    GLuint quad_vao_ = 0, quad_corners_ = 0, quad_instances_ = 0;
    std::size_t quad_capacity_ = 0;
    std::vector<float> light_data_;
};

}  // namespace app::desktop::gl
