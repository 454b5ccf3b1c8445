#pragma once
// ObjectSwitch: shows or hides one object when a button calls it ("Show", "Hide"), for screens
// whose scripts have no operation of their own for that object. A missing target does nothing.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/visibility.hpp"

namespace platform::ui {

class ObjectSwitch final : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("target", target);
        v.operation("Show", &ObjectSwitch::show_target);
        v.operation("Hide", &ObjectSwitch::hide_target);
    }

    void show_target() { show(target); }
    void hide_target() { hide(target); }

    Ref<Object> target;
};

}  // namespace platform::ui
