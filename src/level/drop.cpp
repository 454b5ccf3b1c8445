/*
 * Plays the drop-off cut-scene of a passenger stop. start() finds the bus and the finish camera;
 * the first "Player" contact shows the passengers and swaps cameras, then hands over to
 * camswitch(), which times the doors, the fade and the return of control over 1.0 + 7.0 + 1.6 +
 * 0.3 = 9.9 s. The static drop1 tells other scripts when the passengers start to alight.
 */
#include "level/drop.hpp"

#include "level/level_end.hpp"
#include "level/levelndscript.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/follow_camera.hpp"
#include "progress/play_area_lock_manager.hpp"
#include "world/bus_doors.hpp"

namespace level {

// drop1 is static and outlives the scene, so it is cleared here before a new stop can run.
void drop::start() {
    drop1 = false;
    p.reset(world().find_with_tag("bus"));
    animatedcam.reset(world().find("finishcam"));
    show(animatedcam, false);
}

void drop::set_follow_camera(bool enabled) {
    if (!drivingCam) return;
    if (auto* follow = drivingCam->get_component<platform::physics::FollowCamera>())
        follow->set_enabled(enabled);
}

void drop::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag != "Player") return;
    show(gola, false);
    // Counts before comparing: the first arrival makes i 1 and goes on, the second makes it 2 and
    // stops here.
    if (++i > 1) return;
    platform::log::debug("drop-off {}: the bus has arrived", object().name());
    show(passangers, true);
    show(passangers1, true);
    show(passangers2, true);
    show(animatedcam, true);
    // A scene without a driving camera still plays the drop-off; only the camera moves are skipped.
    if (drivingCam) {
        drivingCam->set_active(false);
        if (p) drivingCam->set_parent(p.get());
        set_follow_camera(false);
    }
    start_sequence(camswitch());
}

platform::Sequence drop::camswitch() {
    co_await platform::wait_for(1.0);
    freeze_body(p.get(), true);
    door_sound(world(), p.get(), true);
    drop1 = true;
    world::set_bus_doors_open(p.get(), true);
    co_await platform::wait_for(7.0);
    // The driving camera takes the finish camera's pose while still hidden, so the later switch
    // back starts from the same view.
    if (drivingCam && animatedcam) {
        drivingCam->transform().set_position_and_rotation(animatedcam->transform().position(),
                                                          animatedcam->transform().rotation());
    }
    if (drivingCam) drivingCam->set_parent(nullptr);
    door_sound(world(), p.get(), false);
    co_await platform::wait_for(1.6);
    show(fade, true);
    co_await platform::wait_for(0.3);
    world::set_bus_doors_open(p.get(), false);
    show(drivingCam, true);
    set_follow_camera(true);
    freeze_body(p.get(), false);
    show(animatedcam, false);
    levelndscript::totalenemy = 0;
    // Mutes the sound but leaves game time running.
    silence(world(), false);
    if (auto* manager = world().find_object_of_type<progress::playarealockmanager>()) manager->unlockcheck();
    object().set_active(false);
}

}  // namespace level
