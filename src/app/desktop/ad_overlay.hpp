#pragma once
// AdOverlay: what the simulated ad networks have on the screen, drawn over the game's UI, as an
// ad looks: each visible banner at its position and size (points times the density) with a
// picture, a headline and an INSTALL button; a full-screen ad as a poster of one of our own
// made-up games (picture, headline, rating, call to action, "Ad" badge), its countdown in the
// close button's place until the close button comes. While a full-screen ad is up it takes every press: the
// close button ends it (a press before the countdown has run out skips it), other presses go nowhere, and so
// does any press in the ad's first half second (as a PressGuard holds back in-game ad panels).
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
