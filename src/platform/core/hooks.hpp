#pragma once
// Which lifecycle hooks a component type overrides, found at compile time. The runtime keeps a
// dispatch list per per-frame hook and enters a component only into the lists of the hooks its
// type overrides, so a hook a type leaves alone costs nothing per frame.
#include <cstdint>
#include <type_traits>

namespace platform {

class Component;

enum class Hook : std::uint32_t {
    fixed_update = 1u << 0,
    update = 1u << 1,
    late_update = 1u << 2,
};

using HookMask = std::uint32_t;

constexpr HookMask operator|(Hook a, Hook b) {
    return static_cast<HookMask>(a) | static_cast<HookMask>(b);
}
constexpr bool has_hook(HookMask mask, Hook h) {
    return (mask & static_cast<HookMask>(h)) != 0;
}

// Number of per-frame dispatch lists (one per Hook value).
inline constexpr int kFrameHookCount = 3;
constexpr int hook_index(Hook h) {
    return h == Hook::fixed_update ? 0 : h == Hook::update ? 1 : 2;
}

template <class T>
constexpr HookMask hooks_of() {
    HookMask mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>)
        mask |= static_cast<HookMask>(Hook::fixed_update);
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>)
        mask |= static_cast<HookMask>(Hook::update);
    if constexpr (!std::is_same_v<decltype(&T::late_update), void (Component::*)()>)
        mask |= static_cast<HookMask>(Hook::late_update);
    return mask;
}

}  // namespace platform
