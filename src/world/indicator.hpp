#pragma once
// indicator: one turn-indicator button (one script for the left, one for the right). Each press
// flips `my`. Turning on starts this button's blink, stops the opposite button's blink (leaving
// its picture on) and lights this side's lamps on every bus model while putting out the other
// side's; turning off puts out this side's lamps and stops this button's blink, picture on.
// The opposite script keeps its own `my`: its next press starts from its own state.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace world {

class indicator final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("my", my);
        v.field("m", m);
        v.field("other1", other1);
        v.field("mi", mi);
        v.field("doubledeckerMi", doubledeckerMi);
        v.field("PLayerMi", PLayerMi);
        v.field("GreenBusMi", GreenBusMi);
        v.field("oi", oi);
        v.field("doubledecker0i", doubledecker0i);
        v.field("Player0i", Player0i);
        v.field("GreenBus0i", GreenBus0i);
        v.operation("indi", &indicator::indi);
    }
    void indi();

    // The blink animation and the picture of an indicator button (either may be missing).
    static void set_blinking(const platform::Ref<platform::Object>& button, bool on);
    static void set_picture(const platform::Ref<platform::Object>& button, bool on);

    bool my = false;
    platform::Ref<platform::Object> m, other1;
    platform::Ref<platform::Object> mi, doubledeckerMi, PLayerMi, GreenBusMi;
    platform::Ref<platform::Object> oi, doubledecker0i, Player0i, GreenBus0i;

private:
    void show_lamps(bool this_side);
};

}  // namespace world
