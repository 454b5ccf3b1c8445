/*
 * Keeps the quality choice in the store as a number one above its enum value, which leaves 0 for
 * automatic: high is 2 in the enum and 3 in the store.
 */
#include "platform/render/render_quality.hpp"

#include "platform/store/key_value_store.hpp"

namespace platform::render {

std::optional<RenderQuality> stored_render_quality(const KeyValueStore& store) {
    const int stored = store.get_int(kRenderQualityKey);
    if (stored < 1 || stored > static_cast<int>(kRenderQualityWords.size())) return std::nullopt;
    return static_cast<RenderQuality>(stored - 1);
}

void store_render_quality(KeyValueStore& store, std::optional<RenderQuality> quality) {
    store.set_int(kRenderQualityKey, quality ? static_cast<int>(*quality) + 1 : 0);
}

}  // namespace platform::render
