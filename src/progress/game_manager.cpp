#include "progress/game_manager.hpp"

#include "progress/scene_helpers.hpp"

namespace progress {

void GameManager::Fading() {
    show(Fade);
    invoke_after(2.0f, [this] { FadingOff(); });
}

void GameManager::FadingOff() {
    hide(Fade);
}

}  // namespace progress
