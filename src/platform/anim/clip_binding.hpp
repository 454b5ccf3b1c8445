#pragma once
// ClipBinding: a clip tied to the objects it moves. Made once per clip when its player first
// needs it: each curve's child path is looked up below the animated object, and each event's
// receiver (a component of the animated object with an operation of the event's name that
// takes no argument) is found. Posing and firing then need no look-ups. Children that are later
// destroyed are skipped. The binding points at its clip: the clip must outlive it and stay put.
#include <functional>
#include <span>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Component;
class Object;
struct Operation;
}  // namespace platform

namespace platform::anim {

// What scripts register to hear a clip's events.
using ClipEventListener = std::function<void(const AnimationClip&, const ClipEvent&)>;

class ClipBinding {
public:
    ClipBinding(const AnimationClip& clip, Object& root);

    const AnimationClip& clip() const { return *clip_; }
    // Puts every bound object in its pose at `time`.
    void pose(float time) const;
    // Fires the events with from <= time < to (time <= to when `through_end`).
    void fire(float from, float to, bool through_end, std::span<const ClipEventListener> listeners) const;

private:
    struct Receiver {
        Ref<Component> component;
        const Operation* operation = nullptr;
    };

    const AnimationClip* clip_;
    std::vector<Ref<Object>> targets_;  // one per curve; null when the path names nobody
    std::vector<Receiver> receivers_;   // one per event; empty when no component takes it
};

}  // namespace platform::anim
