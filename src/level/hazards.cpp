#include "level/hazards.hpp"

#include "level/fail_reason.hpp"
#include "level/level_end.hpp"
#include "platform/anim/legacy_animation.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigid_body.hpp"

namespace level {

namespace {
constexpr float kBlastAcceleration = 800;
constexpr std::size_t kEffectChild = 8;  // the vehicles carry their blast effect as the ninth child
}  // namespace

void barrierUpDown::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag.find("Player") == std::string_view::npos) return;
    if (auto* animation = object().get_component<platform::anim::LegacyAnimation>()) animation->play("");
}

void openbarrier::start() {
    object().set_parent(nullptr);
}

void openbarrier::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag != "Player") return;
    show(green, true);
    show(red, false);
}

void blast::start() {
    show(explosion, false);
}

namespace {
bool names_bus(std::string_view tag) {
    return tag.find("bus") != std::string_view::npos;
}
// The object carrying the rigid body that `part` belongs to (the part itself without one).
Object& body_owner(Object& part) {
    for (Object* o = &part; o; o = o->parent()) {
        if (o->get_component<platform::physics::RigidBody>()) return *o;
    }
    return part;
}
}  // namespace

void blast::on_trigger_enter(const platform::Contact& contact) {
    // The bus, tagged "bus", meets triggers with its "Player" chassis, a part of its body.
    if (gone_off_ || !contact.other || !(names_bus(contact.other_tag) || names_bus(contact.other_body_tag)))
        return;
    gone_off_ = true;
    Object& vehicle = body_owner(*contact.other);
    platform::log::info("here");
    if (auto* body = vehicle.get_component<platform::physics::RigidBody>()) {
        body->add_force({0, kBlastAcceleration, 0}, platform::physics::ForceMode::acceleration);
    }
    show(explosion, true);
    // A vehicle without that child shows only the zone's explosion.
    if (vehicle.children().size() > kEffectChild) vehicle.children()[kEffectChild]->set_active(true);
    world().destroy(vehicle, 4.0f);
    start_sequence(WaitAndDie());
}

platform::Sequence blast::WaitAndDie() {
    co_await platform::wait_for(3.0);
    show_failure(gameOverPanel, FailCause::blast);
    silence(world(), true);
}

}  // namespace level
