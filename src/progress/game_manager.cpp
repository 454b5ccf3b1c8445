/*
 * Switches one overlay object on at once and off again through a delayed callback.
 */
#include "progress/game_manager.hpp"

#include "platform/core/visibility.hpp"

namespace progress {

using platform::hide;
using platform::show;

void GameManager::Fading() {
    show(Fade);
    invoke_after(2.0f, [this] { FadingOff(); });
}

void GameManager::FadingOff() {
    hide(Fade);
}

}  // namespace progress
