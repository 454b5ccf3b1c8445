/*
 * Connects a component to its object and to the world's activation, scheduler and delayed calls.
 * Sequences and delayed calls are registered with this component as their owner, which lets it
 * cancel its own without touching those of others.
 */
#include "platform/core/component.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace platform {

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Off a live, active object only the flag changes, and the world is not told.
    if (!object_ || !object_->live_ || !object_->active_in_hierarchy_) return;
    if (enabled) {
        world().activate(*this);
    } else {
        world().deactivate(*this);
    }
}

bool Component::active_and_enabled() const {
    // A component marked for destruction counts as inactive even while it is still enabled.
    return enabled_ && object_->active_in_hierarchy() && !destroying_;
}

SequenceId Component::start_sequence(Sequence sequence) {
    // Like its owner, a sequence cannot run on an inactive object.
    if (!object_->active_in_hierarchy()) return 0;
    return world().scheduler().start(object_, this, std::move(sequence));
}

void Component::stop_sequence(SequenceId id) {
    world().scheduler().stop(id);
}
void Component::stop_all_sequences() {
    world().scheduler().stop_started_by(this);
}

void Component::invoke_after(float delay, std::function<void()> call) {
    // The due time is absolute game time; the negative interval sets a single call apart from a
    // repeating one.
    world().delayed_calls().add(this, world().time().time + delay, -1.0f, std::move(call));
}

void Component::invoke_repeating(float delay, float interval, std::function<void()> call) {
    // A negative interval is raised to 0 so that it can't be taken for the single call's -1.
    world().delayed_calls().add(this, world().time().time + delay, interval < 0 ? 0.0f : interval,
                                std::move(call));
}

void Component::cancel_invokes() {
    world().delayed_calls().cancel(this);
}
bool Component::is_invoking() const {
    return world().delayed_calls().has(this);
}

}  // namespace platform
