#pragma once
// GlTextures: the textures materials name, loaded once each from <folder>/<name>.png (the
// folder the build draws them into with tools/textures.py), with mipmaps, trilinear and, where
// the driver offers it, anisotropic filtering, so ground seen at a glancing angle stays sharp
// without shimmering. Pictures are turned so that a texture's top row is at v = 1 (the top of
// a wall, the far end of the ground).
//
// Anisotropic filtering starts at 8x on a GPU and off on a software rasteriser (Mesa's
// llvmpipe and softpipe), where any amount of it takes most of the frame: 14 frames per second
// fell to 4 in a city level. set_anisotropy() changes it (a quality setting).
//
// A name with no picture gets plain white, so the surface shows its material's colour alone;
// that is said once in the log, naming the file looked for. Textures are repeated (wrap).
#include "app/desktop/gl/gl_api.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/name_index.hpp"

namespace app::desktop::gl {

class GlTextures {
public:
    explicit GlTextures(std::filesystem::path folder);
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The texture of this name, loaded on first use.
    GLuint get(std::string_view name);
    // One white texel: what a material without a texture (or emission map) samples.
    GLuint white() const { return white_; }
    // A small grey picture, mipmapped and sampled as every loaded texture is: what warming up
    // a program draws with, so that the driver meets the kind of texture the scenes bring.
    GLuint stand_in();
    // Anisotropic filtering of every texture, loaded and to come: 1 is off; clamped to what
    // the driver offers.
    void set_anisotropy(float amount);
    float anisotropy() const { return anisotropy_; }

private:
    GLuint load(std::string_view name);
    GLuint upload(int width, int height, const unsigned char* rgba);
    void set_sampling(bool mipmapped) const;

    std::filesystem::path folder_;
    float max_anisotropy_ = 1;  // what the driver offers; 1 without the extension
    float anisotropy_ = 1;
    GLuint white_ = 0;
    GLuint stand_in_ = 0;
    std::unordered_map<std::string, GLuint, platform::StringHash, std::equal_to<>> textures_;
};

}  // namespace app::desktop::gl
