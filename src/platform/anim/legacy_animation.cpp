/*
 * Plays clips by name through a single player. The first play request binds all the clips, and
 * update then moves the player on by the world's frame time.
 */
#include "platform/anim/legacy_animation.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace platform::anim {

void LegacyAnimation::bind() {
    // Equal counts mean the clips are bound already. Rebinding on each play would destroy the
    // binding the player points to.
    if (bindings_.size() == clips_.size()) return;
    bindings_.clear();
    bindings_.reserve(clips_.size());
    for (const AnimationClip& c : clips_) bindings_.emplace_back(c, object());
}

void LegacyAnimation::start() {
    // A clip that was set playing before start ran is not replaced by the default one.
    if (play_automatically && !default_clip.empty() && !player_.playing()) play(default_clip);
}

void LegacyAnimation::update() {
    player_.advance(world().time().delta_time, listeners_);
}

void LegacyAnimation::play(std::string_view name) {
    if (name.empty()) name = default_clip;
    bind();
    for (const ClipBinding& b : bindings_) {
        if (b.clip().name == name) {
            player_.play(b);
            return;
        }
    }
    // The player has not been touched here, so a clip already playing carries on.
    log::warning("object {}: no animation clip \"{}\" to play", object().path(), name);
}

bool LegacyAnimation::is_playing(std::string_view name) const {
    return player_.playing() && current_clip() == name;
}

std::string_view LegacyAnimation::current_clip() const {
    // The player keeps its binding after a stop, so the name outlasts the playing.
    return player_.binding() ? std::string_view(player_.binding()->clip().name) : std::string_view();
}

AnimationClip* LegacyAnimation::clip(std::string_view name) {
    for (AnimationClip& c : clips_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

}  // namespace platform::anim
