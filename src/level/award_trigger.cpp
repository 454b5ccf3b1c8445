#include "level/award_trigger.hpp"

#include "level/level_end.hpp"

namespace level {

void AwardTrigger::start() {
    manager.reset(world().find_object_of_type<garage::ItemManager>());
}

void AwardTrigger::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag != "bus") return;
    // A coin award in a scene without a coin counter is only taken away.
    if (itemType == AwardItem::CoinAward && manager) manager->AddScore(awardScore);
    if (sound) sound->play();
    after_award();
    object().set_active(false);
}

void AwardTrigger1::after_award() {
    platform::World& w = world();
    freeze_body(w.find_with_tag("bus"), true);
    enable_tagged_camera(w, "FinishCam", true);
    if (Object* cam = w.find_with_tag("DrivingCamera")) cam->set_active(false);
    if (Object* arrow = w.find_with_tag("Arrow")) arrow->set_active(false);
    show(Fade);
    // A delayed call, not a sequence: it outlives this object being hidden right after.
    invoke_after(2.0f, [this] { show(Fade, false); });
}

}  // namespace level
