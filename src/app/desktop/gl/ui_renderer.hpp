#pragma once
// UiRenderer: draws a UiDrawList over the frame in one draw call: the font atlas is the only
// texture, and the procedural sprite looks are painted by the UI shader. The vertex buffer
// grows to the largest frame seen and is then rewritten in place.
#include <epoxy/gl.h>

#include "app/desktop/font_atlas.hpp"
#include "app/desktop/gl/gl_program.hpp"
#include "app/desktop/ui_draw_list.hpp"

namespace app::desktop::gl {

class UiRenderer {
public:
    explicit UiRenderer(const FontAtlas& font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool valid() const { return program_.valid(); }
    // Draws over the bound framebuffer of `width` x `height` pixels; returns the draw calls made.
    int draw(const UiDrawList& list, int width, int height);

private:
    GlProgram program_;
    GLint screen_ = -1;
    GLuint atlas_ = 0, vao_ = 0, buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace app::desktop::gl
