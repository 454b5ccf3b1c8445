/*
 * Keeps calls in one flat list that tick() checks against game time. Finished and cancelled
 * entries are only marked dead, then erased when no walk is using the list.
 */
#include "platform/core/delayed_calls.hpp"

#include <algorithm>

namespace platform {

void DelayedCalls::add(const Component* owner, double due, float interval, std::function<void()> call) {
    calls_.push_back({owner, due, interval, std::move(call)});
}

void DelayedCalls::cancel(const Component* owner) {
    for (auto& c : calls_) {
        if (c.owner == owner) c.dead = true;
    }
    // During a tick nothing is erased here, because that would shift the indices tick() is using.
    if (!ticking_) std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

bool DelayedCalls::has(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [owner](const Call& c) { return c.owner == owner && !c.dead; });
}

void DelayedCalls::tick(double now) {
    ticking_ = true;
    // Calls added by a running call land past n and wait for the next tick.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].dead || now < calls_[i].due - 1e-9) continue;
        // Repeats step from the due time, not from now, so late frames add no drift: due 1.0,
        // interval 0.5, run at 1.2 gives 1.5.
        if (calls_[i].interval < 0) {
            calls_[i].dead = true;
        } else {
            // A zero interval repeats once per frame rather than looping forever.
            calls_[i].due = calls_[i].interval > 0 ? calls_[i].due + calls_[i].interval : now + 1e-6;
        }
        // Copy: the call may add new calls and move the vector.
        auto call = calls_[i].call;
        call();
    }
    std::erase_if(calls_, [](const Call& c) { return c.dead; });
    ticking_ = false;
}

}  // namespace platform
