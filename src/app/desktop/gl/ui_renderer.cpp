/*
 * Uploads the font atlas once, then streams each frame's UI vertices into one buffer and draws
 * them in list order. The constructor creates the programs and GL objects. link() must succeed
 * before draw(), because it finds the uniforms and ties the samplers to units 0 (atlas) and 1
 * (pictures). draw() walks the list six vertices at a time and issues a call where the program or
 * picture must change. Picture textures come from a cache that holds its pictures weakly, and the
 * cache is swept after each drawn frame. The methods and the destructor that touch GL need its
 * context current.
 */
#include "app/desktop/gl/ui_renderer.hpp"

#include <cmath>
#include <string>

#include "app/desktop/gl/shader_source.hpp"
#include "app/desktop/gl/ui_shaders.hpp"

namespace app::desktop::gl {

namespace {

// The define selects one #if branch of the fragment shader's main(): 0 and 1 have their own, and
// any other value falls to the last. The result is a temporary, so the c_str() pointers taken from
// it in the constructor last only until programs_ is initialised.
std::string family_fragment(int family) {
    return with_define("UI_FAMILY", family, kUiFragment);
}

}  // namespace

// The order of the three programs matters: draw() uses the value of shader_family() as the index
// into this array.
UiRenderer::UiRenderer(const FontAtlas& font)
    : programs_{{{GlProgram(kUiVertex, family_fragment(0).c_str(), "ui plain")},
                 {GlProgram(kUiVertex, family_fragment(1).c_str(), "ui figures")},
                 {GlProgram(kUiVertex, family_fragment(2).c_str(), "ui controls")}}} {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are tightly packed single bytes. GL's default alignment of 4 would expect padding
    // after any row whose length is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.bitmap().data());
    // The minifying filter below reads mip levels, and without them the texture would be
    // incomplete and not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array, so this
    // bind must come before the loop. draw() can later reallocate the storage under the same
    // buffer name without setting the attributes again.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei stride = sizeof(UiVertex);
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    // Each index matches a layout(location) in kUiVertex. An entry names only its first member, so
    // the floats or bytes after it in UiVertex must follow without gaps: entry 7 reads shape, fill
    // method and fill amount as three floats. The colours are normalised bytes, so 255 arrives in
    // the shader as 1.0.
    const struct {
        GLuint index;
        GLint size;
        GLenum type;
        GLboolean normalized;
        std::size_t offset;
    } kAttributes[] = {{0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x)},
                       {1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u)},
                       {2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local_x)},
                       {3, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, width)},
                       {4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color)},
                       {5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, first)},
                       {6, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, second)},
                       {7, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape)}};
    for (const auto& a : kAttributes) {
        glEnableVertexAttribArray(a.index);
        glVertexAttribPointer(a.index, a.size, a.type, a.normalized, stride, at(a.offset));
    }
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    for (const auto& [key, entry] : pictures_) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &atlas_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

// Returns at once when the programs are already valid. On failure it stops before the uniform
// lookups, so the screen locations are not updated.
bool UiRenderer::link() {
    if (valid()) return true;
    bool ok = true;  // each program linked, so that every failure is logged
    // link() stands to the left of && so that an earlier failure does not short-circuit it.
    for (FamilyProgram& p : programs_) ok = p.program.link() && ok;
    if (!ok) return false;
    for (FamilyProgram& p : programs_) {
        p.screen = p.program.uniform("u_screen");
        // glUniform1i acts on the program in use, so use() comes first. The unit numbers stay with
        // the program, which is why they are set here and not per frame. A family that never
        // samples one of the textures may have no such uniform, and GL ignores a location of -1.
        p.program.use();
        glUniform1i(p.program.uniform("u_atlas"), 0);
        glUniform1i(p.program.uniform("u_picture"), 1);
    }
    return true;
}

bool UiRenderer::valid() const {
    for (const FamilyProgram& p : programs_) {
        if (!p.program.valid()) return false;
    }
    return true;
}

// Expects six vertices per quad. An empty list returns before any GL state is touched and also
// skips the sweep of unused textures. Otherwise the call leaves depth testing and culling off,
// blending on and the last family's program in use, so whatever draws next must set its own state.
int UiRenderer::draw(const UiDrawList& list, int width, int height) {
    const auto vertices = list.vertices();
    if (vertices.empty()) return 0;
    // Uniforms belong to a program, so each family needs the size before the loop below can switch
    // between them.
    for (const FamilyProgram& p : programs_) {
        p.program.use();
        glUniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Capacity counts vertices, not bytes. Doubling leaves room for growth: a frame of 600
    // vertices allocates 1200, and storage is next replaced when a frame exceeds that, so 1206
    // would allocate 2412.
    if (vertices.size() > capacity_) {
        capacity_ = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(UiVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data());
    // The vertex shader gives every quad the same depth, so list order alone decides what covers
    // what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that the framebuffer's opacity is kept: alpha 0.5
    // over an opaque pixel gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.25 +
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int calls = 0;
    std::size_t drawn = 0;
    // Draws the pending vertices from `drawn` up to `end` with the program and texture bound at
    // that moment, so it must run before either is changed. An empty range makes no call and is
    // not counted.
    const auto draw_up_to = [&](std::size_t end) {
        if (end <= drawn) return;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(drawn), static_cast<GLsizei>(end - drawn));
        drawn = end;
        ++calls;
    };
    const auto pictures = list.pictures();
    std::size_t next_picture = 0;
    int family = -1;
    glActiveTexture(GL_TEXTURE1);
    // Until a picture is bound, unit 1 still holds the scene's shadow map, a depth texture that
    // compares; WebGL refuses any draw whose sampler2D would see it, used or not.
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // With four quads of the plain family, the third being a picture, the calls cover vertices 0
    // to 11, 12 to 17 and 18 to 23, so three are made. At the first quad the family is still -1,
    // which selects a program, but the flush before it has nothing to draw.
    for (std::size_t v = 0; v < vertices.size(); v += 6) {
        // The first vertex speaks for the whole quad. Rounding matches the vertex shader, which
        // adds 0.5 before truncating.
        const auto shape = static_cast<SpriteShape>(std::lround(vertices[v].shape));
        if (const int f = static_cast<int>(shader_family(shape)); f != family) {
            draw_up_to(v);
            programs_[static_cast<std::size_t>(f)].program.use();
            family = f;
        }
        // Only the next picture is compared, so pictures must be sorted by first_vertex and each
        // must start on a multiple of six. One that never matched would hold back all those after
        // it.
        if (next_picture < pictures.size() && pictures[next_picture].first_vertex == v) {
            draw_up_to(v);
            // texture_of() binds only when it uploads, so a cached texture still needs this bind.
            // Unit 1 must stay active throughout the loop for both binds to land where u_picture
            // samples.
            glBindTexture(GL_TEXTURE_2D, texture_of(pictures[next_picture].picture));
            // The picture quad is drawn on its own at once, before a following picture can replace
            // the binding.
            draw_up_to(v + 6);
            ++next_picture;
        }
    }
    draw_up_to(vertices.size());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    // Runs after the last draw call, so no texture is deleted while quads that use it are still
    // waiting to be issued.
    release_unused();
    return calls;
}

// Looks the picture up by address and uploads it on first use. The weak pointer lets the cache
// notice a picture's end without prolonging its life. An upload changes the binding of the active
// texture unit, while a cache hit leaves it alone. The picture must not be null, and its pixels
// must fill width * height * 4 bytes.
GLuint UiRenderer::texture_of(const std::shared_ptr<const platform::Picture>& picture) {
    PictureTexture& entry = pictures_[picture.get()];
    // The same address may come back for a new picture once the old one is gone.
    if (entry.texture && entry.picture.lock() == picture) return entry.texture;
    // A new entry has texture 0 and needs a name. An entry left by a dead picture at the same
    // address keeps its name, and the upload below replaces the old image.
    if (!entry.texture) glGenTextures(1, &entry.texture);
    entry.picture = picture;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->rgba.data());
    // Must follow every upload: when a name is reused, the smaller levels would otherwise still
    // show the previous picture.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return entry.texture;
}

// A picture that is still held somewhere keeps its texture even if it was not drawn this frame.
// The GL name is deleted before the entry goes, since the entry holds the only copy of it.
void UiRenderer::release_unused() {
    std::erase_if(pictures_, [](const auto& item) {
        if (!item.second.picture.expired()) return false;
        glDeleteTextures(1, &item.second.texture);
        return true;
    });
}

}  // namespace app::desktop::gl
