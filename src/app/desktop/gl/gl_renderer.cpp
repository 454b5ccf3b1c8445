/*
 * Draws a frame in two layers, the scene and then the UI, into whichever framebuffer is chosen.
 * framebuffer_ holds that choice for draw(), warm_up() and read_pixels(): zero means the window,
 * and use_offscreen() replaces it with a target of its own. Each of the three binds it again, so
 * none relies on what was bound before. The sizes passed to them should match the target, as the
 * renderer does not remember its size.
 */
#include "app/desktop/gl/gl_renderer.hpp"

#include <algorithm>

namespace app::desktop::gl {

GlRenderer::GlRenderer(const FontAtlas& font, const std::filesystem::path& texture_dir)
    : scene_(texture_dir), ui_(font) {}

GlRenderer::~GlRenderer() {
    release_offscreen();
}

// framebuffer_ stands for all three objects, which are made and deleted together; zeroing them
// makes a second call harmless.
void GlRenderer::release_offscreen() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void GlRenderer::use_offscreen(int width, int height) {
    // The old target goes first in every case, so a change of size never leaks one, and 0 x 0 ends
    // with the window's framebuffer.
    release_offscreen();
    if (width <= 0 || height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

int GlRenderer::draw(const DrawList& scene, const platform::render::RenderSettings* settings,
                     const UiDrawList& ui, int width, int height, float time) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    int calls = 0;
    if (scene.has_camera()) {
        calls += scene_.draw(scene, settings, width, height, time);
    } else {
        // No camera: the UI alone, over a dark background.
        glClearColor(0.05f, 0.06f, 0.08f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The UI comes last so that it lies over the scene.
    calls += ui_.draw(ui, width, height);
    return calls;
}

void GlRenderer::warm_up(int width, int height, int shadow_map_size, bool sky) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    scene_.warm_up(shadow_map_size, sky);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::read_pixels(int width, int height, std::vector<std::uint8_t>& rgba) const {
    const auto row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Only the window has a back buffer to name; the off-screen framebuffer reads from its colour
    // attachment by default.
    if (!framebuffer_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom up; pictures run top down.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
            rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    }
}

}  // namespace app::desktop::gl
