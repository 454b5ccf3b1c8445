#pragma once
// Which lifecycle hooks a component type overrides, found at compile time. The runtime keeps a
// dispatch list per per-frame hook and enters a component only into the lists of the hooks its
// type overrides, so a hook a type leaves alone costs nothing per frame. Physics skips the
// components of a touching object whose type has no trigger (or collision) hooks the same way.
#include <cstdint>
#include <type_traits>

namespace platform {

class Component;
struct Contact;

enum class Hook : std::uint32_t {
    fixed_update = 1u << 0,
    update = 1u << 1,
    late_update = 1u << 2,
    trigger_contact = 1u << 3,    // any of on_trigger_enter / stay / exit
    collision_contact = 1u << 4,  // any of on_collision_enter / stay / exit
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
    using ContactHook = void (Component::*)(const Contact&);
    if constexpr (!std::is_same_v<decltype(&T::on_trigger_enter), ContactHook> ||
                  !std::is_same_v<decltype(&T::on_trigger_stay), ContactHook> ||
                  !std::is_same_v<decltype(&T::on_trigger_exit), ContactHook>)
        mask |= static_cast<HookMask>(Hook::trigger_contact);
    if constexpr (!std::is_same_v<decltype(&T::on_collision_enter), ContactHook> ||
                  !std::is_same_v<decltype(&T::on_collision_stay), ContactHook> ||
                  !std::is_same_v<decltype(&T::on_collision_exit), ContactHook>)
        mask |= static_cast<HookMask>(Hook::collision_contact);
    return mask;
}

}  // namespace platform
