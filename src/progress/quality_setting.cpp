/*
 * Steps the saved render quality through its choices and shows the matching button. No copy is
 * kept here: each press and each redraw reads the store again.
 */
#include "progress/quality_setting.hpp"

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_quality.hpp"

namespace progress {

using platform::render::RenderQuality;
using platform::render::store_render_quality;
using platform::render::stored_render_quality;

namespace {

// 0: automatic, 1..3: low..high, the order of the buttons.
int choice_index(std::optional<RenderQuality> quality) {
    // Adding 1 leaves 0 free for "nothing stored", which relies on the enum numbering its first
    // quality 0.
    return quality ? static_cast<int>(*quality) + 1 : 0;
}

}  // namespace

void QualitySetting::start() {
    show_stored();
}

void QualitySetting::next() {
    auto& store = world().store();
    // The modulus counts automatic as well: with three words, 3 gives 4 % 4 = 0, stored as
    // nullopt.
    const int index = (choice_index(stored_render_quality(store)) + 1) %
                      static_cast<int>(platform::render::kRenderQualityWords.size() + 1);
    store_render_quality(store,
                         index == 0 ? std::nullopt : std::optional(static_cast<RenderQuality>(index - 1)));
    show_stored();
}

void QualitySetting::show_stored() {
    const auto shown = static_cast<std::size_t>(choice_index(stored_render_quality(world().store())));
    for (std::size_t i = 0; i < choices.size(); ++i) platform::show(choices[i], i == shown);
}

}  // namespace progress
