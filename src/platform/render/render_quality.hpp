#pragma once
// RenderQuality: how much the renderer spends on a frame (shadows and their map size, among
// others). A player picks it in the settings, or leaves it automatic, when the desktop front
// end picks it from the measured frame time; the choice is kept in the store, so the headless
// game reads and writes it without a GL context.
#include <array>
#include <optional>
#include <string_view>

namespace platform {
class KeyValueStore;
}

namespace platform::render {

enum class RenderQuality { low, medium, high };

inline constexpr std::array<std::string_view, 3> kRenderQualityWords = {"low", "medium", "high"};

inline std::optional<RenderQuality> parse_render_quality(std::string_view word) {
    for (std::size_t i = 0; i < kRenderQualityWords.size(); ++i) {
        if (kRenderQualityWords[i] == word) return static_cast<RenderQuality>(i);
    }
    return std::nullopt;
}

inline std::string_view render_quality_word(RenderQuality quality) {
    return kRenderQualityWords[static_cast<std::size_t>(quality)];
}

// The player's choice in the store: 0 (or absent, or anything else): automatic; 1..3: low..high.
inline constexpr std::string_view kRenderQualityKey = "Quality";
std::optional<RenderQuality> stored_render_quality(const KeyValueStore& store);
void store_render_quality(KeyValueStore& store, std::optional<RenderQuality> quality);

}  // namespace platform::render
