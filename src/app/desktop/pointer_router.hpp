#pragma once
// route_pointer: where a pointer event of the window or the page goes, the same in every front
// end. Under a full-screen ad only the ad's close button takes a press, and a press begun before
// the ad came ends under it without a click. Otherwise the event goes to the UI dispatcher as
// that pointer's own, with the click sound when a press lands on a control that takes it.
#include "app/desktop/window_events.hpp"
#include "platform/core/math.hpp"

namespace app {
class Game;
}

namespace app::desktop {

class SoundDirector;

// `screen` is the drawable size in pixels, `point` where the pointer is on it.
void route_pointer(Game& game, SoundDirector& sound, platform::Vec2 screen, PointerPhase phase,
                   platform::Vec2 point, PointerId id);

}  // namespace app::desktop
