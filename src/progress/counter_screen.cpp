/*
 * Turns a stored progress counter into visible buttons, locks and ticks. The row given at
 * construction supplies the mode and the button count, start() applies the counter once, and the
 * bound unlock operations share open_up_to() with it.
 */
#include "progress/counter_screen.hpp"

#include <algorithm>

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/reflect/numbered_names.hpp"
#include "progress/modes.hpp"

namespace progress {

using platform::hide;
using platform::show;

const char* counter_button_name(int level) {
    static const platform::NumberedNames names("b", kMaxCounterButtons);
    return names[level];
}

const char* counter_lock_name(int level) {
    static const platform::NumberedNames names("lock", kMaxCounterButtons);
    return names[level];
}

const CounterScreenRow LOCKMANAGERSCRIPT::kRow{.mode = Mode::passenger, .buttons = 20};
const CounterScreenRow LOCKMANAGERSCRIPT1::kRow{.mode = Mode::city_parking, .buttons = 10};
const CounterScreenRow LOCKMANAGERSCRIPT2::kRow{.mode = Mode::offroad_parking, .buttons = 10};

CounterScreen::CounterScreen(const CounterScreenRow& row)
    : row_(row), counter_(*mode_row(row.mode).counter) {}

void CounterScreen::start() {
    const std::int32_t counter = counter_value(world().store(), counter_);
    // Level 1 needs no opening, so a counter below 2 changes nothing here; a counter of 13 on a
    // 10-button screen is cut to 10 and opens levels 2 to 10.
    if (counter >= 2) open_up_to(std::min<std::int32_t>(counter, row_.buttons));
    for (std::size_t i = 0; i < FinishedTick.size(); ++i) {
        if (is_level_finished(world().store(), counter_, static_cast<int>(i) + 1)) show(FinishedTick[i]);
    }
}

// Only changes visibility and never writes the store, so an unlock made through an operation does
// not advance the counter.
void CounterScreen::open_up_to(int k) {
    for (int j = 2; j <= k && j <= row_.buttons; ++j) {
        show(b[static_cast<std::size_t>(j - 1)]);
        hide(lock[static_cast<std::size_t>(j - 1)]);
    }
}

}  // namespace progress
