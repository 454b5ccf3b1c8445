/*
 * Ends a level in failure on a barrier hit, an opponent's arrival or a game-over zone. Each
 * handler filters by the other object's tag, then shows its panel with a cause and stops game
 * time.
 */
#include "level/failure.hpp"

#include "level/fail_reason.hpp"
#include "level/level_end.hpp"
#include "platform/core/log.hpp"

namespace level {

void Failed::on_collision_enter(const platform::Contact& contact) {
    if (contact.other_tag != "Barrier") return;
    show_failure(LevelFailed, FailCause::barrier);
    silence(world(), true);
}

void EnemyCar::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag != "Finish_Point") return;
    show_failure(LevelFailed, FailCause::opponent);
    freeze_body(&object(), true);
    // Stops time directly rather than through silence(), so the volume is left as it is.
    world().time().time_scale = 0;
}

void gameover::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag == "bus") start_sequence(end_game());
}

platform::Sequence gameover::end_game() {
    co_await platform::wait_for(1.0);
    platform::log::info("game is over");
    show_failure(over1, cause);
    silence(world(), true);
}

}  // namespace level
