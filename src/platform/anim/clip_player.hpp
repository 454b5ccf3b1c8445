#pragma once
// ClipPlayer: plays one bound clip at a time: keeps its time, poses the objects and fires the
// events passed on each step. A looping clip wraps around; one that does not loop stops at its
// end, holding the last pose. Shared by Animator and LegacyAnimation.
#include <span>

#include "platform/anim/clip_binding.hpp"

namespace platform::anim {

class ClipPlayer {
public:
    // Starts `binding` from its beginning (poses its first frame at once).
    void play(const ClipBinding& binding);
    void stop() {
        playing_ = false;
        ++generation_;
    }

    bool playing() const { return playing_; }
    const ClipBinding* binding() const { return binding_; }
    float time() const { return time_; }

    // Moves on by `dt` seconds of clip time. Returns true when a clip that does not loop reached
    // its end during this step. An event handler may play or stop; the step then ends there.
    bool advance(float dt, std::span<const ClipEventListener> listeners);

private:
    const ClipBinding* binding_ = nullptr;
    float time_ = 0;
    bool playing_ = false;
    unsigned generation_ = 0;  // moves on play and stop, so a step notices an event handler's restart
};

}  // namespace platform::anim
