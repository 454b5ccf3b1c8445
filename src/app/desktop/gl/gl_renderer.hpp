#pragma once
// GlRenderer: the renderer module's face. Draws a frame of the world (DrawList) and its UI
// (UiDrawList) into the window or into an off-screen target of a given size, and reads the
// pixels back (screenshots, tests). It needs a current OpenGL 3.3 core context for its whole
// life; the window (or a test) makes one first.
#include "app/desktop/gl/gl_api.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/desktop/draw_list.hpp"
#include "app/desktop/font_atlas.hpp"
#include "app/desktop/gl/scene_renderer.hpp"
#include "app/desktop/gl/ui_renderer.hpp"
#include "app/desktop/ui_draw_list.hpp"

namespace platform::render {
class RenderSettings;
}

namespace app::desktop::gl {

class GlRenderer {
public:
    // Textures come from `texture_dir` (the folder the build draws them into). The shader programs
    // start building here, in the driver's own time: link() before the first draw.
    GlRenderer(const FontAtlas& font, const std::filesystem::path& texture_dir);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Waits for the programs and looks up their uniforms; false (logged) when one did not build.
    // Work the caller does between the constructor and this overlaps the drivers' builds.
    bool link() {
        const bool scene = scene_.link();
        return ui_.link() && scene;
    }
    // Renders to an off-screen target of this size from now on (0 x 0: back to the window).
    void use_offscreen(int width, int height);
    // Draws the frame at `width` x `height` pixels; returns the draw calls made. `time` (seconds)
    // drives what moves on its own (water).
    int draw(const DrawList& scene, const platform::render::RenderSettings* settings, const UiDrawList& ui,
             int width, int height, float time = 0);
    // Draws once with each program a scene's frames use (see SceneRenderer::warm_up) into the
    // target of `width` x `height` pixels, then clears it: a loading screen's frame calls it
    // before its own drawing, so that the first frame of the scene after it does not wait.
    void warm_up(int width, int height, int shadow_map_size, bool sky);
    // The last frame's pixels, RGBA8, top row first.
    void read_pixels(int width, int height, std::vector<std::uint8_t>& rgba) const;
    // Drops GPU copies of meshes nobody holds any more (after a scene load).
    void collect() { scene_.meshes().collect(); }
    const GlMeshCache& meshes() { return scene_.meshes(); }

private:
    void release_offscreen();

    SceneRenderer scene_;
    UiRenderer ui_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace app::desktop::gl
