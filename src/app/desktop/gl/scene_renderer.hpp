#pragma once
// SceneRenderer: draws a DrawList with GL: clears as the camera asks, draws the opaque
// submeshes batch by batch (a material's uniforms and texture are set once per batch, then one
// draw per submesh), the sky behind them, the transparent submeshes back to front, and every
// world quad (particles, sprites) in one instanced draw. Before them, when the list has a
// shadow view, the shadow casters are drawn depth-only into the sun's shadow map. Lighting and
// fog come from the RenderSettings, the weather's wetness and lightning from the FrameLook;
// meshes live in the GlMeshCache.
#include "app/desktop/gl/gl_api.hpp"

#include <array>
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
    // Textures are loaded from `texture_dir` (see GlTextures). The programs build in the driver's
    // own time until link().
    explicit SceneRenderer(const std::filesystem::path& texture_dir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Waits for the programs and looks up their uniforms; false (logged) when one did not build.
    bool link();
    bool valid() const {
        return lit_programs_[0].program.valid() && lit_programs_[1].program.valid() && shadow_.valid() &&
               sky_.valid() && quad_.valid();
    }
    // Draws into the bound framebuffer (whose size is `width` x `height`); returns the draw
    // calls made. `time` drives the water's ripples.
    int draw(const DrawList& list, const platform::render::RenderSettings* settings, int width, int height,
             float time);
    // Draws with each program the frames of a scene use (the lit one with shadows when
    // `shadow_map_size` > 0, else the one without; the sky's when `sky`), in the states and with
    // the kinds of texture
    // they draw with, into the bound framebuffer (the caller clears it after) and the shadow
    // map. A driver that builds a program's machine code on its first draw (a software
    // rasteriser, some phones' drivers) then does it now, while a loading screen shows, and
    // not in the first frame of a scene.
    void warm_up(int shadow_map_size, bool sky);
    GlMeshCache& meshes() { return meshes_; }
    GlTextures& textures() { return textures_; }

private:
    struct MeshUniforms {
        GLint model, view_projection, color, emission, texture, textured, sky_ambient, ground_ambient,
            sun_direction, sun_color, light_count, light_position, light_direction, light_color, eye,
            fog_mode, fog, fog_color, shadow_matrix, shadow_map, shadow_texel, wet, waves, time, sky_color;
        GLint tiling, uv_origin, emission_map;
    };
    struct SkyUniforms {
        GLint forward, right, up, zenith, rotation, sun_direction, sun_color, overcast, flash, fog, fog_color;
    };
    void follow_flash(float shown, float time);
    void make_shadow_map(int size);
    void release_shadow_map();
    int draw_shadow_map(const DrawList& list);
    void set_frame_uniforms(const DrawList& list, const platform::render::RenderSettings* settings,
                            float time);
    // The GL state of each pass; begin_shadow_pass returns the framebuffer to go back to.
    GLint begin_shadow_pass(int map_size);
    void end_shadow_pass(GLint target);
    static void begin_opaque_pass();
    static void begin_transparent_pass();
    static void end_passes();
    int draw_items(std::span<const DrawItem> items);
    int draw_sky(const DrawList& list, const platform::render::RenderSettings& settings);
    int draw_sky_triangle();
    int draw_quads(std::span<const QuadInstance> quads, const platform::Mat4& view_projection);

    // The lit-mesh program without the shadow lookups ([0], built with SHADOWS 0) and with them
    // ([1]): a software rasteriser runs a branch's code on every pixel even when a uniform skips
    // it, so a frame without a shadow map draws with the program that has none.
    struct MeshProgram {
        GlProgram program;
        MeshUniforms u{};
    };
    std::array<MeshProgram, 2> lit_programs_;
    const GlProgram* mesh_ = nullptr;  // this frame's, and u_ its uniforms
    GlProgram shadow_;
    GlProgram sky_;
    GlProgram quad_;
    MeshUniforms u_{};
    SkyUniforms sky_u_{};
    GLint quad_view_projection_ = -1;
    GLint shadow_model_ = -1, shadow_view_projection_ = -1;
    GLuint shadow_framebuffer_ = 0, shadow_texture_ = 0;
    int shadow_size_ = 0;
    bool flash_shown_ = false;
    float flash_started_ = 0;
    float flash_ = 0;  // the lightning's light this frame
    GlMeshCache meshes_;
    GlTextures textures_;
    GLuint empty_vao_ = 0;
    GLuint quad_vao_ = 0, quad_corners_ = 0, quad_instances_ = 0;
    std::size_t quad_capacity_ = 0;
    std::vector<float> light_data_;
};

}  // namespace app::desktop::gl
