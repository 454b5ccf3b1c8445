#include "platform/ui/press_guard.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace platform::ui {

namespace {

// Calls `f` with each live guard on `o` and above it until one returns true.
template <class F>
bool any_guard(const Object& o, F f) {
    for (const Object* at = &o; at; at = at->parent()) {
        const auto* guard = at->get_component<PressGuard>();
        if (guard && guard->active_and_enabled() && f(*guard)) return true;
    }
    return false;
}

}  // namespace

void PressGuard::restart() {
    appeared_at_ = world().time().real_time;
}

bool PressGuard::refuses_press(const Object& o, double now) {
    return any_guard(o, [now](const PressGuard& g) { return now - g.appeared_at_ < g.seconds; });
}

bool PressGuard::appeared_since(const Object& o, double pressed_at) {
    return any_guard(o, [pressed_at](const PressGuard& g) { return g.appeared_at_ > pressed_at; });
}

}  // namespace platform::ui
