/*
 * Moves passenger figures when the shared boarding and alighting flags are raised elsewhere, and
 * answers position queries for path nodes. The walkers look up their components in start and poll
 * the flag in update, so the enabling calls repeat each frame while it is set.
 */
#include "level/passenger_walkers.hpp"

#include "level/drop.hpp"
#include "level/pickup.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/world.hpp"
#include "platform/paths/path_follower.hpp"

namespace level {

namespace {
// Starts a figure: its animator and its path follower, found once at start.
void start_walking(const Ref<platform::anim::Animator>& animator,
                   const Ref<platform::paths::PathFollower>& follower) {
    if (animator) animator->set_enabled(true);
    if (follower) follower->set_enabled(true);
}
}  // namespace

void passangerwalk::start() {
    // The flag is static and would otherwise carry over from an earlier boarding, sending new
    // passengers off at once.
    pickup::pick = false;
    anim.reset(object().get_component<platform::anim::Animator>());
    follower_.reset(object().get_component<platform::paths::PathFollower>());
    if (anim) pick_parameter_ = anim->parameter_index("pick");
}

void passangerwalk::update() {
    if (!pickup::pick) return;
    start_walking(anim, follower_);
    // The index stays -1 when the figure has no animator.
    if (anim && pick_parameter_ >= 0) anim->set_bool(pick_parameter_, true);
}

void passangerwalk::on_trigger_enter(const platform::Contact& contact) {
    if (contact.other_tag == "ride") world().destroy(object());
}

void dropwalk::start() {
    anim_.reset(object().get_component<platform::anim::Animator>());
    follower_.reset(object().get_component<platform::paths::PathFollower>());
}

void dropwalk::update() {
    if (drop::drop1) start_walking(anim_, follower_);
}

platform::Vec3 PathPassenger::GetNodepos(int id) const {
    // With three nodes, ids 0 to 2 are valid; -1, 3 or an empty slot falls back to the path's own
    // position.
    if (id < 0 || static_cast<std::size_t>(id) >= nodes.size() || !nodes[static_cast<std::size_t>(id)]) {
        return transform().position();
    }
    return nodes[static_cast<std::size_t>(id)]->transform().position();
}

}  // namespace level
