/*
 * Tracks which components take part in each frame hook. Each component stores its own index per
 * list in slots_, so it can leave without a search.
 */
#include "platform/core/dispatch_lists.hpp"

namespace platform {

namespace {
// The order must match hook_index() and the list numbers in the run functions.
constexpr Hook kHooks[kFrameHookCount] = {Hook::fixed_update, Hook::update, Hook::late_update};
}

void DispatchLists::add(Component& c) {
    for (int i = 0; i < kFrameHookCount; ++i) {
        // A slot of 0 or more means already listed, so a second add changes nothing.
        if (!has_hook(c.hooks_, kHooks[i]) || c.slots_[i] >= 0) continue;
        c.slots_[i] = static_cast<std::int32_t>(lists_[i].size());
        lists_[i].push_back(&c);
    }
}

void DispatchLists::remove(Component& c) {
    for (int i = 0; i < kFrameHookCount; ++i) {
        if (c.slots_[i] < 0) continue;
        lists_[i][static_cast<std::size_t>(c.slots_[i])] = nullptr;
        c.slots_[i] = -1;
        holes_[i] = true;
    }
}

void DispatchLists::compact() {
    for (int i = 0; i < kFrameHookCount; ++i) {
        if (!holes_[i]) continue;
        auto& list = lists_[i];
        std::size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            // Stored slots must follow the move: in [A, null, B], B goes from 2 to 1.
            c->slots_[i] = static_cast<std::int32_t>(kept);
            list[kept++] = c;
        }
        list.resize(kept);
        holes_[i] = false;
    }
}

}  // namespace platform
