/*
 * Derives the alpha from the time since enabling and writes it to the group at once and on each
 * update, hiding the object when the time is up.
 */
#include "platform/ui/fade_overlay.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas_group.hpp"

namespace platform::ui {

void FadeOverlay::on_enable() {
    group_ = object().get_component<CanvasGroup>();
    elapsed_ = 0;
    if (group_) group_->set_alpha(opacity());
}

float FadeOverlay::opacity() const {
    if (elapsed_ < fade_in) return fade_in > 0 ? elapsed_ / fade_in : 1.0f;
    // With the default times, 0.85 s gives a falling time of 0.35 and an opacity of 0.5.
    const float falling = elapsed_ - fade_in - hold;
    if (falling <= 0) return 1.0f;
    return fade_out > 0 ? std::max(0.0f, 1.0f - falling / fade_out) : 0.0f;
}

void FadeOverlay::update() {
    elapsed_ += world().time().unscaled_delta_time;
    if (group_) group_->set_alpha(opacity());
    if (elapsed_ >= fade_in + hold + fade_out) object().set_active(false);
}

}  // namespace platform::ui
