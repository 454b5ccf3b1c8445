#pragma once
// Long-lived managers that exist once: the first instance created becomes `instance` and its
// object survives scene loads; a later copy (from a scene loaded again) removes its own object.
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"

namespace platform {

template <class T>
void keep_first_instance(Ref<T>& instance, T& self) {
    if (!instance) {
        instance.reset(&self);
        self.object().set_persistent(true);
    } else if (instance.get() != &self) {
        self.world().destroy(self.object());
    }
}

}  // namespace platform
