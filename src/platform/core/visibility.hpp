#pragma once
// Showing and hiding scene objects that may be missing, as scripts do all the time: a missing
// object (an empty reference) makes the step do nothing.
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace platform {

inline void show(const Ref<Object>& o, bool visible = true) {
    if (o) o->set_active(visible);
}
inline void hide(const Ref<Object>& o) {
    show(o, false);
}
inline bool shown(const Ref<Object>& o) {
    return o && o->active_self();
}

}  // namespace platform
