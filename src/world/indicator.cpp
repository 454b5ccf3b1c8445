/*
 * Turns one press of an indicator button into lamp, blink and picture changes. The lamps of all
 * four bus models are switched together, so the code need not know which bus is driven.
 */
#include "world/indicator.hpp"

#include "platform/anim/legacy_animation.hpp"
#include "platform/core/visibility.hpp"
#include "platform/ui/image.hpp"

namespace world {

void indicator::set_blinking(const platform::Ref<platform::Object>& button, bool on) {
    if (!button) return;
    if (auto* blink = button->get_component<platform::anim::LegacyAnimation>()) blink->set_enabled(on);
}

void indicator::set_picture(const platform::Ref<platform::Object>& button, bool on) {
    if (!button) return;
    if (auto* picture = button->get_component<platform::ui::Image>()) picture->set_enabled(on);
}

void indicator::indi() {
    my = !my;
    if (my) {
        set_blinking(m, true);
        set_blinking(other1, false);
        // Enabled after the blink stops, so the opposite button is not left with its picture off.
        set_picture(other1, true);
        show_lamps(true);
    } else {
        // Only this side's lamps are hidden here, because show_lamps(false) would also light the
        // other side's.
        for (const auto* lamp : {&mi, &doubledeckerMi, &PLayerMi, &GreenBusMi}) platform::hide(*lamp);
        set_blinking(m, false);
        set_picture(m, true);
    }
}

void indicator::show_lamps(bool this_side) {
    for (const auto* lamp : {&mi, &doubledeckerMi, &PLayerMi, &GreenBusMi}) platform::show(*lamp, this_side);
    for (const auto* lamp : {&oi, &doubledecker0i, &Player0i, &GreenBus0i}) platform::show(*lamp, !this_side);
}

}  // namespace world
