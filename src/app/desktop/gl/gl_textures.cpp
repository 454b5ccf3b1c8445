#include "app/desktop/gl/gl_textures.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace app::desktop::gl {

namespace {

constexpr int kSide = 128;

std::uint32_t hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

float grain(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Greys around 0.85 (the material colour carries the hue): fine grain plus larger blotches,
// and for names with "road", "brick" or "line" a simple pattern of their own.
std::vector<std::uint8_t> pattern(std::string_view name) {
    const std::uint32_t seed = hash(name);
    std::vector<std::uint8_t> rgba(kSide * kSide * 4);
    const bool road =
        name.find("road") != std::string_view::npos || name.find("Road") != std::string_view::npos;
    const bool brick =
        name.find("brick") != std::string_view::npos || name.find("Brick") != std::string_view::npos;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            float v = 0.82f + 0.1f * grain(x, y, seed) + 0.08f * grain(x / 16, y / 16, seed + 7);
            if (road && std::abs(x - kSide / 2) < 3 && (y / 16) % 2 == 0) v = 1.25f;
            if (brick && (y % 16 == 0 || (x + (y / 16 % 2) * 16) % 32 == 0)) v = 0.6f;
            const auto b = static_cast<std::uint8_t>(std::lround(std::fmin(v, 1.0f) * 255.0f));
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kSide + x) * 4];
            p[0] = p[1] = p[2] = b;
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace

GlTextures::~GlTextures() {
    for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
}

GLuint GlTextures::get(std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const GLuint id = make(name);
    textures_.emplace(std::string(name), id);
    return id;
}

GLuint GlTextures::make(std::string_view name) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    int w = 0, h = 0, channels = 0;
    const std::string file = (folder_ / (std::string(name) + ".png")).string();
    if (stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        stbi_image_free(pixels);
    } else {
        const std::vector<std::uint8_t> rgba = pattern(name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

}  // namespace app::desktop::gl
