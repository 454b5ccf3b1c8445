#pragma once
// AdOverlay: what the simulated ad networks have on the screen, drawn over the game's UI: each
// visible banner as a labelled rectangle at its position and size (points times the density),
// and a full-screen ad as a dark overlay naming the network and the kind, with its countdown
// and a close button. While a full-screen ad is up it takes every press: the close button ends
// it (a press before the countdown has run out skips it), other presses go nowhere, and so does
// any press in the ad's first half second (as a PressGuard holds back in-game ad panels).
#include "app/desktop/ui_draw_list.hpp"
#include "platform/services/ad_screen.hpp"

namespace app::desktop {

class AdOverlay {
public:
    // Lists the ads on `screen` for a window of `size` pixels at `dpi`.
    static void draw(UiDrawList& list, const platform::services::AdScreen& screen, platform::Vec2 size,
                     float dpi);
    // A press at `point` (pixels, origin lower left): true when the overlay took it.
    static bool press(platform::services::AdScreen& screen, platform::Vec2 size, platform::Vec2 point);
    static platform::ui::Rect close_button(platform::Vec2 size);
    static platform::ui::Rect banner_rect(const platform::services::BannerOnScreen& banner,
                                          platform::Vec2 size, float dpi);
};

}  // namespace app::desktop
