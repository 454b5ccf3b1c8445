/*
 * Raises a mode's progress counter for its current level once no enemies are left in the count.
 * Each manager class supplies a row naming its mode, and the shared constructor takes the level
 * and counter from the mode table.
 */
#include "progress/play_area_lock_manager.hpp"

#include "level/levelndscript.hpp"
#include "platform/core/world.hpp"
#include "progress/modes.hpp"

namespace progress {

const PlayAreaLockManagerRow playarealockmanager::kRow{.mode = Mode::passenger};
const PlayAreaLockManagerRow playarealockmanager1::kRow{.mode = Mode::city_parking};
const PlayAreaLockManagerRow playarealockmanager2::kRow{.mode = Mode::offroad_parking};
const PlayAreaLockManagerRow playarealockmanager3::kRow{.mode = Mode::city_parking};

// The row's mode must have a counter, since the pointer is dereferenced unchecked; night parking,
// for one, has none.
PlayAreaLockManager::PlayAreaLockManager(const PlayAreaLockManagerRow& row)
    : current_level_(*mode_row(row.mode).current_level), counter_(*mode_row(row.mode).counter) {}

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

}  // namespace progress
