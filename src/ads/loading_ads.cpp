/*
 * Resets the time scale, then loads the next scene, with a pause before the first load of a run.
 */
#include "ads/loading_ads.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

namespace ads {

namespace {
constexpr int kNextScene = 1;
constexpr double kFirstVisitSeconds = 4.0;
}  // namespace

void LoadingAds::start() {
    // The wait in hop() counts game time, so a scale left at 0 would keep it from ending.
    world().time().time_scale = 1;
    start_sequence(hop());
}

platform::Sequence LoadingAds::hop() {
    if (checkLoading != 0) {
        world().load_scene(kNextScene);
        co_return;
    }
    platform::log::info("Waiting for Loading . . . ");
    co_await platform::wait_for(kFirstVisitSeconds);
    platform::log::info("Loading New Menu Level");
    world().load_scene(kNextScene);
    checkLoading = 1;
}

}  // namespace ads
