/*
 * Small independent scripts that change a camera, the map, game time or vehicle bodies for a
 * while. Most start a sequence or delayed call that undoes or completes the first step.
 */
#include "level/level_helpers.hpp"

#include "level/level_end.hpp"

namespace level {

void BarrierCam::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag != "bus") return;
    enable_tagged_camera(world(), "FinishCam1", true);
    invoke_after(2.0f, [this] { enable_tagged_camera(world(), "FinishCam1", false); });
}

void hidemap::start() {
    start_sequence(find_map());
}

// Leaves mapstate false, which matches the map being hidden here.
platform::Sequence hidemap::find_map() {
    co_await platform::wait_for(1.5);
    map.reset(world().find_with_tag("map"));
    show(map, false);
}

void hidemap::hidemap1() {
    // The state decides, not the map's current visibility.
    show(map, !mapstate);
    // From false, the first call shows the map and stores true; the second hides it and stores
    // false.
    mapstate = !mapstate;
}

void DelayStart::start() {
    world().time().time_scale = 0;
    start_sequence(count_in());
}

platform::Sequence DelayStart::count_in() {
    // Counts in real time because start() set the time scale to 0. Begun at 12.0, the wait ends
    // once the clock reads 15.0.
    const double begin = world().time().real_time;
    co_await platform::wait_until([this, begin] { return world().time().real_time - begin >= 3.0; });
    show(Countdown, false);
    world().time().time_scale = 1;
}

void disableload::start() {
    start_sequence(hold());
}

// Both bodies stay kinematic until 0.15 s have passed and the level manager has been shown.
platform::Sequence disableload::hold() {
    freeze_body(b1.get(), true);
    freeze_body(b3.get(), true);
    co_await platform::wait_for(0.15);
    show(levelmanager);
    freeze_body(b1.get(), false);
    freeze_body(b3.get(), false);
    object().set_active(false);
}

}  // namespace level
