/*
 * Handles the win when the vehicle meets the parking spot. The trigger calls the virtual arrive(),
 * which shows the result and opens the next level through store_unlock(); the member's row
 * supplies the mode and an optional limit.
 */
#include "level/finish.hpp"

#include "level/level_end.hpp"
#include "level/level_timer.hpp"
#include "platform/store/key_value_store.hpp"
#include "progress/modes.hpp"

namespace level {

using progress::Mode;

const FinishRow Finish::kRow{.mode = Mode::city_parking};
const FinishRow Finish1::kRow{.mode = Mode::offroad_parking};
// The City Parking member that opens the next level after the first ten levels only.
const FinishRow Finish2::kRow{.mode = Mode::city_parking, .last_unlocking_level = 10};
const FinishRow Finish3::kRow{.mode = Mode::multiplayer_parking};
const FinishRow Finish4::kRow{.mode = Mode::night_parking};
const FinishRow Finish5::kRow{.mode = Mode::parking_challenge};

void FinishTrigger::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag == "Finish_Point") arrive();
}

void FinishTrigger::store_unlock() {
    const int n = *progress::mode_row(row_.mode).current_level;
    // With a limit of 10, finishing level 10 still opens the next one, while level 11 returns
    // before the store is written. Without a limit the check is skipped.
    if (row_.last_unlocking_level && n > *row_.last_unlocking_level) return;
    progress::open_next_level(world().store(), progress::level_keys(row_.mode), n);
}

void FinishTrigger::arrive() {
    show(LevelComplete);
    store_unlock();
    silence(world(), true);
}

// Replaces the base arrival without calling it, so it has to call store_unlock() itself. The
// unlock is stored at once, not after the 5 s wait for the panel.
void Finish4::arrive() {
    if (Timer* timer = Timer::Instance.get()) timer->timerIsRunning = false;
    show(Particale);
    invoke_after(5.0f, [this] { Wait(); });
    store_unlock();
    silence(world(), false);
}

void Finish4::Wait() {
    show(LevelComplete);
}

}  // namespace level
