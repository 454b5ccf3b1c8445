#pragma once
// The per-frame dispatch lists: one list per per-frame hook, holding the live, enabled
// components whose type overrides that hook. A frame walks each list once; a component that
// leaves a list leaves a hole that is closed at the end of the frame, so lists can change
// while they are walked. Components added during a walk are first called in the next walk.
#include <vector>

#include "platform/core/component.hpp"

namespace platform {

class DispatchLists {
public:
    void add(Component& c);
    void remove(Component& c);
    // Closes the holes left by removals, keeping the order.
    void compact();

    void run_fixed_update() { run<0, &Component::fixed_update>(); }
    void run_update() { run<1, &Component::update>(); }
    void run_late_update() { run<2, &Component::late_update>(); }
    std::size_t size(Hook h) const { return lists_[hook_index(h)].size(); }

private:
    template <int List, void (Component::*Method)()>
    void run() {
        auto& list = lists_[List];
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (Component* c = list[i]) (c->*Method)();
        }
    }

    std::vector<Component*> lists_[kFrameHookCount];
    bool holes_[kFrameHookCount] = {};
};

}  // namespace platform
