/*
 * Sends each pointer event either to the ad on screen or to the UI dispatcher, choosing afresh for
 * every event. A press can therefore begin in the UI and end under an ad, so the pointer id is
 * what lets the right press be cancelled.
 */
#include "app/desktop/pointer_router.hpp"

#include "app/desktop/ad_overlay.hpp"
#include "app/desktop/sound_director.hpp"
#include "app/game.hpp"
#include "platform/ui/selectable.hpp"

namespace app::desktop {

void route_pointer(Game& game, SoundDirector& sound, platform::Vec2 screen, PointerPhase phase,
                   platform::Vec2 point, PointerId id) {
    platform::ui::UiDispatcher& ui = game.ui();
    if (game.ads().screen().showing()) {
        if (phase == PointerPhase::down) AdOverlay::press(game.ads().screen(), screen, point);
        if (phase == PointerPhase::up || phase == PointerPhase::cancel) ui.cancel_press(id);
        return;
    }
    switch (phase) {
        case PointerPhase::down: {
            const platform::ui::UiHit hit = ui.hit_test(game.world(), point);
            // This hit test only decides the click sound; the dispatcher gets the press whatever
            // was hit.
            if (hit.control && hit.control->is_interactable()) sound.click();
            ui.pointer_down(point, id);
            break;
        }
        case PointerPhase::move:
            ui.pointer_move(point, id);
            break;
        case PointerPhase::up:
            ui.pointer_up(point, id);
            break;
        case PointerPhase::cancel:
            ui.cancel_press(id);
            break;
    }
}

}  // namespace app::desktop
