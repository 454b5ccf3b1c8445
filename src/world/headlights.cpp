/*
 * Each beam polls one static flag instead of being told of changes, so the button needs no list of
 * beams, and a light is written only when it differs.
 */
#include "world/headlights.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "progress/scene_manager.hpp"

namespace world {

void headlights::start() {
    lightson = std::find(kNightLevels.begin(), kNightLevels.end(), progress::sceneManager::level) !=
               kNightLevels.end();
}

void headlightmaNAGER::start() {
    beam_.reset(object().get_component<platform::render::Light>());
}

void headlightmaNAGER::update() {
    if (beam_ && beam_->enabled() != headlights::lightson) beam_->set_enabled(headlights::lightson);
}

}  // namespace world
