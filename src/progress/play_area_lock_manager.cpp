#include "progress/play_area_lock_manager.hpp"

#include "level/levelndscript.hpp"
#include "platform/core/world.hpp"
#include "progress/hub_members.hpp"
#include "progress/scene_manager.hpp"

namespace progress {

void PlayAreaLockManager::start() {
    world().time().time_scale = 1;
    start_sequence(start_delay());
}

platform::Sequence PlayAreaLockManager::start_delay() {
    co_await platform::wait_for(5.0);
    time1 = 5;
}

void PlayAreaLockManager::unlockcheck() {
    // raise_counter ignores levels outside 1..the counter's last raising level.
    if (level::levelndscript::totalenemy != 0) return;
    raise_counter(world().store(), counter_, current_level_);
}

playarealockmanager::playarealockmanager() : PlayAreaLockManager(sceneManager::level, kPassengerCounter) {}
playarealockmanager1::playarealockmanager1()
    : PerFramePlayAreaLockManager(sceneManager1::levels, kCityParkingCounter) {}
playarealockmanager2::playarealockmanager2()
    : PerFramePlayAreaLockManager(sceneManager2::levelss, kOffroadParkingCounter) {}
playarealockmanager3::playarealockmanager3()
    : PerFramePlayAreaLockManager(sceneManager1::levels, kCityParkingCounter) {}

}  // namespace progress
