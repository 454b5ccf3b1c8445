#pragma once
// Fast look-ups of the UI's final component types on an object and its ancestors. They compare
// type identities instead of casting, since layout and hit tests ask them often.
#include <type_traits>

#include "platform/core/object.hpp"

namespace platform::ui {

// The component of exactly type T on `o`, or nullptr.
template <class T>
T* own_component(const Object& o) {
    static_assert(std::is_final_v<T>, "identity look-ups only find final types");
    const TypeInfo* type = &type_info_of<T>();
    for (const auto& c : o.components()) {
        if (&c->type() == type) return static_cast<T*>(c.get());
    }
    return nullptr;
}

// The nearest T on `o` or one of its ancestors, or nullptr.
template <class T>
T* nearest_component(const Object& o) {
    for (const Object* at = &o; at; at = at->parent()) {
        if (T* found = own_component<T>(*at)) return found;
    }
    return nullptr;
}

}  // namespace platform::ui
