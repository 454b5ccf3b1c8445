/*
 * Runs two separate level clocks. Timer subtracts frame time in update while its running flag is
 * set; the first update that finds nothing left shows the failure and clears the flag, so time-out
 * is handled once per run. Coundowntimer instead loops in a sequence begun by start, testing for
 * time-out before each 2-second wait.
 */
#include "level/level_timer.hpp"

#include <cmath>

#include <fmt/format.h>

#include "level/drop.hpp"
#include "level/fail_reason.hpp"
#include "level/level_end.hpp"
#include "platform/core/log.hpp"

namespace level {

void Timer::on_create() {
    if (!Instance) Instance.reset(this);
}

namespace {
// Whole seconds shown for t: t + 1, so the last second reads 00:01 and only below 0 reads 00:00.
int shown_seconds(float t) {
    return static_cast<int>(std::floor(t + 1));
}
}  // namespace

// The added second shifts the minute too: 59.5 gives 60.5 and reads 01:00, while 9.4 reads 00:10.
std::string Timer::display(float t) {
    const float u = t + 1;
    const int minutes = static_cast<int>(std::floor(u / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(u, 60.0f)));
    return fmt::format("{:02}:{:02}", minutes, seconds);
}

void Timer::update() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0) {
        timeRemaining -= world().time().delta_time;
        // The text changes once a second; build it only then.
        if (timeText && shown_seconds(timeRemaining) != shown_) {
            shown_ = shown_seconds(timeRemaining);
            timeText->text = display(timeRemaining);
        }
        return;
    }
    platform::log::info("Time has run out!");
    timeRemaining = 0;
    show_failure(LevelFailed, FailCause::time_out);
    timerIsRunning = false;
}

void Coundowntimer::start() {
    start_sequence(count_down());
    over.reset(world().find("overtimer"));
}

platform::Sequence Coundowntimer::count_down() {
    for (;;) {
        // Testing for exactly -1 makes this fire on one pass only, since the count keeps falling.
        // A start value of 3 gets here after four waits, about 8 seconds.
        if (totaltime == -1 && !drop::drop1) {
            if (over) {
                explain_failure(over.get(), FailCause::time_out);
                over->transform().set_local_scale({1, 1, 1});
            }
            silence(world(), true);
        }
        co_await platform::wait_for(2.0);
        totaltime -= 1;
        if (timeleft) timeleft->text = std::to_string(totaltime);
    }
}

}  // namespace level
