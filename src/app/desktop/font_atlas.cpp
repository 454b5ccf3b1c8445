/*
 * Bakes a font file into a bitmap and a table of glyph quads, and measures text against that
 * table. load() reads the file, packs the glyph range, then copies the packer's results into the
 * atlas's own types, giving up with a logged error at the first step that fails. Text goes through
 * next_code_point() to glyph(), which always has an entry to return once an atlas is loaded.
 */
#include "app/desktop/font_atlas.hpp"

#include "platform/core/log.hpp"
#include "platform/core/regular_file.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace app::desktop {

namespace {
constexpr std::size_t kMaxFontBytes = 32 << 20;  // far above any TrueType font of one face
}  // namespace

std::optional<FontAtlas> FontAtlas::load(const std::filesystem::path& path) {
    const platform::RegularFile read = platform::read_regular_file(path, kMaxFontBytes);
    if (!read.ok()) {
        platform::log::error("font {} cannot be read: the file {}", path.string(), read.error);
        return std::nullopt;
    }
    // stb_truetype keeps pointing into these bytes, so `read` must stay alive until the last call
    // that uses `info`.
    const auto* file = reinterpret_cast<const unsigned char*>(read.text.data());
    stbtt_fontinfo info;
    // The empty check comes first because the parser looks at the data without knowing its length.
    if (read.text.empty() || !stbtt_InitFont(&info, file, stbtt_GetFontOffsetForIndex(file, 0))) {
        platform::log::error("font {} cannot be read", path.string());
        return std::nullopt;
    }
    FontAtlas atlas;
    atlas.bitmap_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
    stbtt_pack_context pack{};
    std::vector<stbtt_packedchar> chars(kCount);
    // PackBegin fails only when it cannot allocate its packer; the range is then not packed.
    const bool began = stbtt_PackBegin(&pack, atlas.bitmap_.data(), kSize, kSize, 0, 1, nullptr) != 0;
    const bool packed = began && stbtt_PackFontRange(&pack, file, 0, kBakedPixels, static_cast<int>(kFirst),
                                                     static_cast<int>(kCount), chars.data()) != 0;
    // The packer's own memory is freed whether or not the range fitted, before the failure is
    // reported.
    if (began) stbtt_PackEnd(&pack);
    if (!packed) {
        platform::log::error("font {} does not fit its atlas", path.string());
        return std::nullopt;
    }
    // The glyphs fill the atlas from the top; its last texel stays free for solid rectangles.
    atlas.bitmap_.back() = 255;
    atlas.glyphs_.resize(kCount);
    for (std::uint32_t i = 0; i < kCount; ++i) {
        // The pen starts at zero for each glyph, since stbtt_GetPackedQuad moves x on by the
        // advance; the quads thus stay relative to their own origin.
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(chars.data(), kSize, kSize, static_cast<int>(i), &x, &y, &q, 0);
        atlas.glyphs_[i] = {q.s0, q.t0, q.s1, q.t1, q.x0, q.y0, q.x1, q.y1, chars[i].xadvance};
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    atlas.ascent_ = static_cast<float>(ascent) * scale;
    // The font gives the descent as a negative number below the baseline; the sign is turned so
    // that callers get a positive distance.
    atlas.descent_ = static_cast<float>(-descent) * scale;
    atlas.line_height_ = static_cast<float>(ascent - descent + gap) * scale;
    return atlas;
}

std::optional<FontAtlas> FontAtlas::load_default() {
    static constexpr const char* kPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                             "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    for (const char* path : kPaths) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return load(path);
    }
    platform::log::error("no UI font: DejaVu Sans is missing (Debian package fonts-dejavu-core)");
    return std::nullopt;
}

const Glyph& FontAtlas::glyph(std::uint32_t code_point) const {
    // The substitute lies inside the baked range (63, so entry 31), which keeps the index below
    // valid for any input.
    if (code_point < kFirst || code_point >= kFirst + kCount) code_point = '?';
    return glyphs_[code_point - kFirst];
}

float FontAtlas::measure(std::string_view utf8) const {
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) width += glyph(next_code_point(utf8, i)).advance;
    return width;
}

// The caller must pass i < s.size(); the index moves on by at least one byte each call, so a loop
// over the text ends even on bad input. For example C3 A9 gives 3 from the lead byte, then (3 <<
// 6) | 0x29 = 233.
std::uint32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    int extra = 0;
    std::uint32_t cp = lead;
    if (lead >= 0xF0) {
        extra = 3, cp = lead & 0x07u;
    } else if (lead >= 0xE0) {
        extra = 2, cp = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        extra = 1, cp = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        ++i;
        return '?';
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        // A byte that does not continue the sequence is left unread, so the next call decodes it
        // as a character of its own.
        if (i >= s.size() || (byte(i) & 0xC0u) != 0x80u) return '?';
        cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    return cp;
}

}  // namespace app::desktop
