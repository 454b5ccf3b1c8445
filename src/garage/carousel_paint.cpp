/*
 * Recolours the pictures once, in start, so a colour captured later does not reach them; empty
 * references are skipped.
 */
#include "garage/carousel_paint.hpp"

#include "garage/player_scroller.hpp"

namespace garage {

void CarouselPaint::start() {
    const platform::Color32 paint = PlayerScroller::CarColor;
    if (paint.a == 0) return;
    for (const auto& picture : pictures) {
        if (!picture) continue;
        picture->sprite = paintSprite;
        picture->color = paint.to_color();
    }
}

}  // namespace garage
