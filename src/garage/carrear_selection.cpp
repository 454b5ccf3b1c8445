/*
 * Both buttons load the same scene, so the static flag, set before the load, is what carries the
 * player's choice across it.
 */
#include "garage/carrear_selection.hpp"

#include "level/managelevel.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"

namespace garage {

namespace {
constexpr const char* kAnimatedCamera = "animcan";
constexpr const char* kNextScene = "selection_scene";
}  // namespace

void carrearSelection::start() {
    // The lookup by name replaces whatever reference the described field held.
    animatedcam.reset(world().find(kAnimatedCamera));
    platform::hide(animatedcam);
}

void carrearSelection::freemode() {
    level::managelevel::free = true;
    world().load_scene(kNextScene);
}

void carrearSelection::carrearmode() {
    level::managelevel::free = false;
    world().load_scene(kNextScene);
}

}  // namespace garage
