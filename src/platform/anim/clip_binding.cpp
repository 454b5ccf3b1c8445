/*
 * Resolves a clip's curve paths and event names once, in the constructor, into lists that run
 * parallel to the clip's own curves and events. Posing and firing then pair the lists by index, so
 * the clip must keep the number and order of its curves and events while the binding lives.
 */
#include "platform/anim/clip_binding.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/reflect/operation.hpp"

namespace platform::anim {

ClipBinding::ClipBinding(const AnimationClip& clip, Object& root) : clip_(&clip) {
    targets_.reserve(clip.curves.size());
    for (const ClipCurve& curve : clip.curves) {
        Object* target = curve.path.empty() ? &root : root.find(curve.path);
        if (!target)
            log::warning("object {}: clip \"{}\" animates \"{}\", which is not there", root.path(), clip.name,
                         curve.path);
        // A missing target is stored as null rather than left out, so that targets_[i] still
        // belongs to curves[i].
        targets_.emplace_back(target);
    }
    receivers_.reserve(clip.events.size());
    for (const ClipEvent& event : clip.events) {
        Receiver& r = receivers_.emplace_back();
        for (const auto& c : root.components()) {
            const Operation* op = c->type().find_operation(event.name);
            // An operation of the right name that takes an argument is passed over and the search
            // goes on; the first component that fits is the sole receiver.
            if (op && op->arg == ArgKind::none) {
                r = {Ref<Component>(c.get()), op};
                break;
            }
        }
    }
}

void ClipBinding::pose(float time) const {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Object* target = targets_[i].get();
        if (!target) continue;
        const ClipCurve& curve = clip_->curves[i];
        Transform& t = target->transform();
        // A track without keys leaves that part of the transform as it is, so other code can drive
        // it.
        if (!curve.position.empty()) t.set_local_position(AnimationClip::sample(curve.position, time));
        if (!curve.rotation.empty())
            t.set_local_rotation(AnimationClip::sample_rotation(curve.rotation, time));
        if (!curve.scale.empty()) t.set_local_scale(AnimationClip::sample(curve.scale, time));
    }
}

void ClipBinding::fire(float from, float to, bool through_end,
                       std::span<const ClipEventListener> listeners) const {
    static const Argument kNoArgument;
    for (std::size_t i = 0; i < clip_->events.size(); ++i) {
        const ClipEvent& e = clip_->events[i];
        // An event at 1.0 is left out by a step from 0.5 to 1.0 and fired by the next one, which
        // starts at 1.0, so it fires once. A clip's final step has no successor and passes
        // through_end to include it.
        if (e.time < from || e.time > to || (e.time == to && !through_end)) continue;
        if (Component* c = receivers_[i].component.get()) receivers_[i].operation->invoke(*c, kNoArgument);
        for (const ClipEventListener& listener : listeners) listener(*clip_, e);
    }
}

}  // namespace platform::anim
