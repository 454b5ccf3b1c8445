#pragma once
// FontAtlas: one font baked once into a single-channel bitmap (the glyphs of printable ASCII and
// Latin-1 at one pixel height), with the metrics text layout needs. The UI renderer uploads the
// bitmap as a texture and scales the baked glyphs to each text's size, so any size is drawn from
// the one atlas. stb_truetype is used here and nowhere else.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace app::desktop {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates (v down the bitmap)
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen at the baseline, y down, baked pixels
    float advance = 0;                     // baked pixels
};

class FontAtlas {
public:
    static constexpr float kBakedPixels = 48;
    static constexpr int kSize = 1024;  // the bitmap is kSize x kSize

    // Bakes the TrueType font at `path`; nothing when it cannot be read or parsed (logged).
    static std::optional<FontAtlas> load(const std::filesystem::path& path);
    // The fonts a desktop may have, first found wins: DejaVu Sans from fonts-dejavu-core.
    static std::optional<FontAtlas> load_default();

    // The glyph of a code point; characters the atlas lacks draw as '?'.
    const Glyph& glyph(std::uint32_t code_point) const;
    float ascent() const { return ascent_; }    // baked pixels above the baseline
    float descent() const { return descent_; }  // baked pixels below it (positive)
    float line_height() const { return line_height_; }
    // Width in baked pixels of a run of UTF-8 text on one line.
    float measure(std::string_view utf8) const;

    const std::vector<std::uint8_t>& bitmap() const { return bitmap_; }
    // An atlas texel that is fully covered, for solid rectangles drawn with the same texture.
    float solid_u() const { return (kSize - 0.5f) / kSize; }
    float solid_v() const { return (kSize - 0.5f) / kSize; }

private:
    static constexpr std::uint32_t kFirst = 32;
    static constexpr std::uint32_t kCount = 224;  // 32..255

    std::vector<std::uint8_t> bitmap_;
    std::vector<Glyph> glyphs_;  // kCount entries, code point kFirst + i
    float ascent_ = 0, descent_ = 0, line_height_ = 0;
};

// Decodes the next code point of UTF-8 text at `i`, advancing `i`; bad bytes read as '?'.
std::uint32_t next_code_point(std::string_view utf8, std::size_t& i);

}  // namespace app::desktop
