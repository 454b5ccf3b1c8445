#include "level/animator_scripts.hpp"

#include "platform/anim/animator.hpp"
#include "platform/anim/legacy_animation.hpp"
#include "platform/core/object.hpp"

namespace level {

void AnimatorScri::on_trigger_enter(const platform::Contact& contact) {
    // The bus's object is tagged "bus"; the collider that meets the trigger is one of its parts.
    if (contact.other_tag != "bus" && contact.other_body_tag != "bus") return;
    if (auto* animator = object().get_component<platform::anim::Animator>()) animator->set_enabled(true);
}

void playanimation::start() {
    animation_.reset(object().get_component<platform::anim::LegacyAnimation>());
}

void playanimation::update() {
    if (animation_ && !animation_->is_playing("maleWalk")) animation_->play("maleWalk");
}

}  // namespace level
