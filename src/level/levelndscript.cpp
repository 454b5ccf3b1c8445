/*
 * Ends the mission in two timed stages. endcheck opens a gate by setting time1 to 5, update polls
 * that gate together with the shared target count, and the end flag then latches so that
 * missionend is started once.
 */
#include "level/levelndscript.hpp"

#include "level/level_end.hpp"
#include "platform/audio/audio_mixer.hpp"

namespace level {

void levelndscript::start() {
    world().time().time_scale = 1;
    start_sequence(endcheck());
}

platform::Sequence levelndscript::endcheck() {
    // Targets add themselves on their first frame, so the count can still be 0 early on; without
    // this wait update could end the mission at once.
    co_await platform::wait_for(5.0);
    time1 = 5;
}

void levelndscript::update() {
    if (enemyleft && shown_count_ != totalenemy) {
        shown_count_ = totalenemy;
        enemyleft->text = "Enemy " + std::to_string(totalenemy);
    }
    if (totalenemy > 0 || time1 != 5 || end) return;
    show(CANVASmaterial, false);
    show(MINIMAP, false);
    if (auto* audio = world().services().audio; audio && !message.empty())
        audio->play_one_shot(message, 1.0f);
    end = true;
    start_sequence(missionend());
}

platform::Sequence levelndscript::missionend() {
    co_await platform::wait_for(5.0);
    show(levelcomplete);
    show(ROOTUI, false);
    world().time().time_scale = 0;
}

}  // namespace level
