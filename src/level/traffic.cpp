/*
 * Moves road cars and walkers, mostly by changing the speed or pause state of a path follower that
 * does the actual driving. TrafficController works from collisions and a timed restart,
 * avoidtrafic from a trigger zone; the wheels only read avoidtrafic's state. AgentTraffic needs no
 * follower and steps its own transform from node to node. PedestrianController turns agent reports
 * into animator parameters.
 */
#include "level/traffic.hpp"

#include <algorithm>
#include <cmath>

#include "level/passenger_walkers.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/paths/traffic_agent.hpp"
#include "platform/physics/rigid_body.hpp"

namespace level {

namespace {
bool stops_traffic_tag(std::string_view tag) {
    return tag == "bus" || tag == "Traffic";
}
// The bus meets a car with its "Player" chassis, a part of the body tagged "bus".
bool stops_traffic(const platform::Contact& c) {
    return stops_traffic_tag(c.other_tag) || stops_traffic_tag(c.other_body_tag);
}
constexpr float kRestartSpeed = 5;
constexpr float kTyreStepDegrees = 10;
}  // namespace

void TrafficController::start() {
    follower_.reset(object().get_component<platform::paths::PathFollower>());
}

float TrafficController::speed() const {
    return follower_ ? follower_->speed : 0.0f;
}

void TrafficController::set_speed(float speed) {
    if (follower_) follower_->speed = speed;
}

// Of two touching traffic cars, the sign of the dot product picks the one that waits. Facing along
// z, another car 4 m ahead gives 4 and holds this one; 4 m behind gives -4 and does not. A contact
// with the bus, or one without an object to measure from, holds in any case.
bool TrafficController::held_by(const platform::Contact& contact) const {
    if (!stops_traffic(contact)) return false;
    if (contact.other_tag != "Traffic" || !contact.other) return true;
    const platform::Vec3 towards_other = contact.other->transform().position() - transform().position();
    return platform::dot(towards_other, transform().forward()) > 0;
}

void TrafficController::on_collision_enter(const platform::Contact& contact) {
    if (!stops_traffic(contact)) return;
    set_speed(0);
    // Played on entry only, so a contact that lasts does not sound the horn again.
    if (hornSoundPlayer) hornSoundPlayer->play_placed(hornSound, 1.0f);
    // Two traffic cars that touch would otherwise hold each other still for good.
    if (!held_by(contact)) start_sequence(waittoStartVehicle());
}

// Repeated for as long as the contact lasts, because a restart still pending from an earlier
// contact may set the speed again in the meantime.
void TrafficController::on_collision_stay(const platform::Contact& contact) {
    if (held_by(contact)) set_speed(0);
}

void TrafficController::on_collision_exit(const platform::Contact& contact) {
    if (stops_traffic(contact)) start_sequence(waittoStartVehicle());
}

// The car restarts at kRestartSpeed, whatever speed it had before the stop. Each call waits on its
// own; a later one does not cancel an earlier one.
platform::Sequence TrafficController::waittoStartVehicle() {
    co_await platform::wait_for(3.0);
    set_speed(kRestartSpeed);
}

void playhorn::playhorn1() {
    if (audio) audio->play_placed(impact, 0.7f);
}

void avoidtrafic::start() {
    // Overrides a value loaded from the scene: the car starts out not giving way.
    walk = true;
    if (car) follower_.reset(car->get_component<platform::paths::PathFollower>());
}

// Without a follower only walk decides. With one, a speed of 0, as TrafficController sets on
// contact, also counts as standing.
bool avoidtrafic::driving() const {
    if (!walk) return false;
    return !follower_ || (follower_->speed > 0 && !follower_->paused() && !follower_->finished());
}

void avoidtrafic::set_paused(bool paused) {
    if (!follower_) return;
    if (paused) {
        follower_->pause();
    } else {
        follower_->resume();
    }
}

void avoidtrafic::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag != "Player") return;
    horn.reset(world().find("horn"));
    if (horn) {
        if (auto* h = horn->get_component<playhorn>()) h->playhorn1();
    }
    // walk and the follower's pause are changed together here and on exit, so that driving()
    // agrees with what the car does.
    walk = false;
    set_paused(true);
}

void avoidtrafic::on_trigger_exit(const platform::Contact& contact) {
    if (contact.other_tag != "Player") return;
    walk = true;
    set_paused(false);
}

void rotatetyre::start() {
    if (mycar) car_.reset(mycar->get_component<avoidtrafic>());
}

void rotatetyre::update() {
    if (car_ && car_->driving()) {
        // The step is applied once per update about the x axis, converted from 10 degrees to about
        // 0.175 radians.
        transform().rotate(platform::Quat::axis_angle({1, 0, 0}, kTyreStepDegrees * 3.14159265f / 180.0f));
    }
}

// Walks towards the current node, or picks the next one when close enough, never both in one
// update. With three nodes the target runs 0, 1, 2, then 3, which is turned back to 2 with nega
// set, then 1 and 0, where the flags clear and the round starts again.
void AgentTraffic::update() {
    if (!path || path->nodes.empty()) return;
    if (CurrNodeID == 0) {
        nega = false;
        once = false;
    }
    const float dt = world().time().delta_time;
    const platform::Vec3 here = transform().position();
    platform::Vec3 d = path->GetNodepos(CurrNodeID) - here;
    const float squared = platform::dot(d, d);
    // Both sides are squared metres: a ReachDistance of 4 means the node counts as reached within
    // 2 m.
    if (squared > ReachDistance) {
        // So short a vector gives no usable direction; zeroing it also skips the turn below.
        if (std::sqrt(squared) <= 0.00001f) d = {};
        transform().set_position(here + d.normalized() * speed * dt);
        if (d.length() > 0) {
            // Turns by a share of the remaining angle: rot 10 at a step of 0.02 s covers 0.2 of
            // it. The share is capped at 1 so that a long frame cannot overshoot.
            const platform::Quat facing = platform::Quat::look_rotation(d.normalized(), {0, 1, 0});
            transform().set_rotation(
                platform::slerp(transform().rotation(), facing, std::min(1.0f, rot * dt)));
        }
    } else {
        CurrNodeID += nega ? -1 : 1;
    }
    if (CurrNodeID >= static_cast<std::int32_t>(path->nodes.size())) {
        nega = true;
        if (!once) CurrNodeID -= 1;
        once = true;
    }
}

void PedestrianController::start() {
    body.reset(object().get_component<platform::physics::RigidBody>());
    animator.reset(object().get_component<platform::anim::Animator>());
    // The names are looked up once; an index left at -1 makes update() skip that parameter.
    if (animator) {
        speed_parameter_ = animator->parameter_index("speed");
        direction_parameter_ = animator->parameter_index("direction");
    }
    if (auto* agent = object().get_component<platform::paths::TrafficAgent>()) {
        agent->on_motion([this](const platform::paths::AgentMotion& motion) {
            // The agent reports steering and a throttle from its speed; braking shows as no throttle.
            OnAIUpdate(motion.steering, 0.0f, motion.speed > 0 ? 1.0f : 0.0f, false);
        });
    }
}

// Leaves carSpeed untouched when there is no body.
void PedestrianController::UpdateSpeed(float& carSpeed) const {
    if (body) carSpeed = body->velocity().z;
}

void PedestrianController::OnAIUpdate(float steering, float brake, float throttle, bool /*isUpSideDown*/) {
    direction = steering;
    // Throttle 1 with brake 0.4 gives 0.6, and a brake stronger than the throttle gives 0. The
    // agent listener passes brake 0, so from there speed is either 1 or 0.
    speed = std::clamp(throttle - brake, 0.0f, 1.0f);
}

void PedestrianController::update() {
    if (!animator) return;
    // Exactly "all three rotations frozen": positions free, whatever the scene or a script set.
    constexpr std::array<bool, 3> kAll{true, true, true}, kNone{false, false, false};
    // Written only when something differs, so the body is not set anew each frame.
    if (body && (body->freeze_rotation() != kAll || body->freeze_position() != kNone)) {
        body->set_freeze_rotation(kAll);
        body->set_freeze_position(kNone);
    }
    if (speed_parameter_ >= 0) animator->set_float(speed_parameter_, speed);
    // Steering is scaled to 45 per unit: 0.5 becomes 22.5.
    if (direction_parameter_ >= 0) animator->set_float(direction_parameter_, direction * 45.0f);
}

}  // namespace level
