/*
 * Steps time through one binding at a time. Each step fires the events it passes before it stores
 * the new time and poses the objects, so handlers still see the old time and pose.
 */
#include "platform/anim/clip_player.hpp"

#include <cmath>

namespace platform::anim {

void ClipPlayer::play(const ClipBinding& binding) {
    binding_ = &binding;
    time_ = 0;
    playing_ = true;
    ++generation_;
    binding.pose(0);
}

bool ClipPlayer::advance(float dt, std::span<const ClipEventListener> listeners) {
    if (!playing_ || !binding_ || dt <= 0) return false;
    const ClipBinding& binding = *binding_;
    // Handlers run inside fire may call play or stop, which change generation_; comparing it
    // afterwards keeps this step from overwriting a restarted clip's time.
    const unsigned generation = generation_;
    const float length = binding.clip().duration();
    const bool loops = binding.clip().loop && length > 0;
    const float from = time_;
    float to = time_ + dt;
    const bool ends = !loops && to >= length;
    if (ends) to = length;
    if (loops && to >= length) {
        // One wrap per step: a step longer than the whole clip skips laps.
        binding.fire(from, length, false, listeners);
        if (generation != generation_) return false;
        // With length 2, time 1.5 and dt 1, events from 1.5 up to 2 fire, then those from 0 up to
        // 0.5.
        to = std::fmod(to, length);
        binding.fire(0, to, false, listeners);
    } else {
        binding.fire(from, to, ends, listeners);
    }
    if (generation != generation_) return false;
    time_ = to;
    binding.pose(time_);
    if (ends) playing_ = false;
    return ends;
}

}  // namespace platform::anim
