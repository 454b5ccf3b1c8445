/*
 * Runs the start button as two timed sequences that share the saved master volume. hold_back()
 * waits, records the volume and mutes; start_engine() resumes from that record and ends by
 * deactivating the button's object. start1() stops the first before launching the second, and
 * started_ makes later presses do nothing.
 */
#include "world/carstart.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "world/resume_volume.hpp"

namespace world {

namespace {
void set_master_volume(platform::World& world, float volume) {
    if (auto* mixer = world.services().audio) mixer->set_master_volume(volume);
}
float master_volume(platform::World& world) {
    const auto* mixer = world.services().audio;
    return mixer ? mixer->master_volume() : 1.0f;
}
}  // namespace

void carstart::start() {
    drivingCanvas.reset(world().find("DrivingCanvas"));
    // Recorded here too, so that a press within the first 0.16 s, before hold_back() has read the
    // volume, still has a value to resume.
    master_before_ = master_volume(world());
    hold_back_ = start_sequence(hold_back());
}

void carstart::start1() {
    if (started_) return;
    started_ = true;
    // A press before the controls were held back must not be undone by the hold-back: it would
    // leave the started level silent.
    stop_sequence(hold_back_);
    start_sequence(start_engine());
}

platform::Sequence carstart::hold_back() {
    co_await platform::wait_for(kHoldBack);
    // Must come before the mute: read afterwards, it would save 0 as the volume to return to.
    master_before_ = master_volume(world());
    set_master_volume(world(), 0);
    platform::hide(drivingCanvas);
}

platform::Sequence carstart::start_engine() {
    resume_master_volume(world(), master_before_);
    if (audio) audio->play_one_shot(impact, kImpactVolume);
    // Zero scale takes the button out of sight at once, while its object stays active until the
    // last step.
    transform().set_local_scale({0, 0, 0});
    co_await platform::wait_for(kStartDelay);
    platform::show(drivingCanvas);
    object().set_active(false);
}

}  // namespace world
