#pragma once
// UiRenderer: draws a UiDrawList over the frame: the font atlas serves text and solid
// rectangles, the procedural sprite looks are painted by the UI shader, and each downloaded
// picture is drawn from a texture of its own (uploaded once with mipmaps, so that it stays sharp
// when shown smaller, and released when the last holder of the picture lets it go). The list
// is drawn in order, one draw call per run of quads of one shader family (UiShaderFamily: one
// program each) between pictures. The vertex buffer grows to the
// largest frame seen and is then rewritten in place.
#include "app/desktop/gl/gl_api.hpp"

#include <array>
#include <memory>
#include <unordered_map>

#include "app/desktop/font_atlas.hpp"
#include "app/desktop/gl/gl_program.hpp"
#include "app/desktop/ui_draw_list.hpp"

namespace app::desktop::gl {

class UiRenderer {
public:
    // The programs build in the driver's own time until link().
    explicit UiRenderer(const FontAtlas& font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Waits for the programs and looks up their uniforms; false (logged) when one did not build.
    bool link();
    bool valid() const;
    // Draws over the bound framebuffer of `width` x `height` pixels; returns the draw calls made.
    int draw(const UiDrawList& list, int width, int height);

private:
    struct PictureTexture {
        std::weak_ptr<const platform::Picture> picture;
        GLuint texture = 0;
    };
    GLuint texture_of(const std::shared_ptr<const platform::Picture>& picture);
    // Deletes the textures of pictures nobody holds any more.
    void release_unused();

    struct FamilyProgram {
        GlProgram program;
        GLint screen = -1;
    };
    std::array<FamilyProgram, kUiShaderFamilies> programs_;
    GLuint atlas_ = 0, vao_ = 0, buffer_ = 0;
    std::size_t capacity_ = 0;
    std::unordered_map<const platform::Picture*, PictureTexture> pictures_;
};

}  // namespace app::desktop::gl
