#pragma once
// Delayed and repeating method calls in game time, owned by a component. They stand still while
// the time scale is 0 and end when their owner is destroyed or cancels them.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Component;

class DelayedCalls {
public:
    // interval < 0: call once; otherwise call every `interval` seconds after the first call.
    void add(const Component* owner, double due, float interval, std::function<void()> call);
    void cancel(const Component* owner);
    bool has(const Component* owner) const;
    // Runs every call that is due at game time `now`.
    void tick(double now);
    std::size_t count() const { return calls_.size(); }

private:
    struct Call {
        const Component* owner;
        double due;
        float interval;
        std::function<void()> call;
        bool dead = false;
    };
    std::vector<Call> calls_;
    bool ticking_ = false;
};

}  // namespace platform
