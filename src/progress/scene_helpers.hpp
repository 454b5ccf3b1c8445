#pragma once
// Small helpers the progress scripts share for scene objects that may be missing: a missing
// object makes the step do nothing.
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace progress {

inline void show(const platform::Ref<platform::Object>& o, bool visible = true) {
    if (o) o->set_active(visible);
}
inline void hide(const platform::Ref<platform::Object>& o) {
    show(o, false);
}
inline bool shown(const platform::Ref<platform::Object>& o) {
    return o && o->active_self();
}

}  // namespace progress
