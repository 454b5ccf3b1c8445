#pragma once
// GlTextures: the textures materials name. The game ships no pictures, so a material's texture
// is made here from its name, once: a soft grain whose pattern and contrast come from the name
// (ground, asphalt and walls read as surfaces instead of flat colour). A PNG under
// content/textures/<name>.png, when the content ever has one, is used instead.
#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/name_index.hpp"

namespace app::desktop::gl {

class GlTextures {
public:
    explicit GlTextures(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The texture of this name, made on first use.
    GLuint get(std::string_view name);

private:
    GLuint make(std::string_view name);

    std::filesystem::path folder_;
    std::unordered_map<std::string, GLuint, platform::StringHash, std::equal_to<>> textures_;
};

}  // namespace app::desktop::gl
