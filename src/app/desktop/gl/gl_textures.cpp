#include "app/desktop/gl/gl_textures.hpp"

#include <algorithm>
#include <array>

#include "platform/core/log.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace app::desktop::gl {

namespace {

constexpr float kGpuAnisotropy = 8;

bool software_rasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, for instance without a current context; an empty name then
    // matches neither renderer.
    const std::string_view name = renderer ? renderer : "";
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

}  // namespace

GlTextures::GlTextures(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (gl_has_extension("GL_EXT_texture_filter_anisotropic") ||
        gl_has_extension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat most = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        max_anisotropy_ = std::max(most, 1.0f);
    }
    // Software renderers pay for each extra sample on the processor, so they start at 1; others
    // start at 8 or the driver's limit, whichever is lower.
    anisotropy_ = software_rasteriser() ? 1.0f : std::min(kGpuAnisotropy, max_anisotropy_);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char texel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    set_sampling(false);
}

GlTextures::~GlTextures() {
    for (auto& [name, id] : textures_) {
        // Several names may share the white texture, so it is skipped here and deleted once below.
        if (id != white_) glDeleteTextures(1, &id);
    }
    glDeleteTextures(1, &white_);
    if (stand_in_) glDeleteTextures(1, &stand_in_);
}

GLuint GlTextures::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const GLuint id = load(name);
    // Failures are stored too, as the white texture, so a missing picture is looked for and logged
    // only once.
    textures_.emplace(std::string(name), id);
    return id;
}

GLuint GlTextures::load(std::string_view name) {
    const std::filesystem::path file = folder_ / (std::string(name) + ".png");
    int w = 0, h = 0, channels = 0;
    // GL takes the first row as the bottom of the picture, while PNG stores the top row first.
    stbi_set_flip_vertically_on_load(1);
    // The 4 asks for RGBA whatever the file holds, which is the layout upload() passes on.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        platform::log::warning("texture \"{}\": no picture at {} ({}); drawn in its material's colour alone",
                               name, file.string(), stbi_failure_reason());
        return white_;
    }
    const GLuint id = upload(w, h, pixels);
    stbi_image_free(pixels);
    return id;
}

GLuint GlTextures::upload(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Works on the texture still bound above, whose mipmaps the chosen filter needs.
    set_sampling(true);
    return id;
}

GLuint GlTextures::stand_in() {
    if (stand_in_) return stand_in_;
    constexpr int kSide = 4;
    std::array<unsigned char, kSide * kSide * 4> grey;
    // Alpha is filled with 128 as well, not only the three colours.
    grey.fill(128);
    stand_in_ = upload(kSide, kSide, grey.data());
    return stand_in_;
}

void GlTextures::set_anisotropy(float amount) {
    // The amount is kept within 1 and the driver's limit, so asking for 16 where the limit is 8
    // gives 8.
    anisotropy_ = std::clamp(amount, 1.0f, max_anisotropy_);
    if (max_anisotropy_ <= 1) return;
    const auto apply = [this](GLuint id) {
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    };
    for (const auto& [name, id] : textures_) {
        // The white texel is left alone, as it has no mipmaps and was set up without anisotropy.
        if (id != white_) apply(id);
    }
    if (stand_in_) apply(stand_in_);
}

// Sampling settings belong to the texture bound at the time, so the caller must bind it first.
void GlTextures::set_sampling(bool mipmapped) const {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (mipmapped && max_anisotropy_ > 1) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    }
}

}  // namespace app::desktop::gl
