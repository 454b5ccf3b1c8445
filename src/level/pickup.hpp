#pragma once
// pickup: a pick-up stop of a passenger level. When the bus arrives a boarding cut-scene runs:
// the cut-scene camera takes over, the bus is held still while the waiting passengers walk in
// (pick) through doors that hiss open and, 13 s later, shut; the screen fades, and control returns
// 15.3 s after arrival with the passengers seated.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class pickup final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("fade", fade);
        v.field("sprite", sprite);
        v.field("Renter", Renter);
    }

    void start() override;
    void on_trigger_enter(const platform::Contact& contact) override;

    // True once boarding has started: the waiting passengers walk to the bus.
    static inline bool pick = false;

    Ref<Object> animatedcam;  // the object named "animcan"
    Ref<Object> fade;
    Ref<Object> camchange;  // the object named "camchange"
    Ref<Object> sprite;
    Ref<Object> p;  // the object tagged "bus"
    Ref<Object> interiorempty;
    Ref<Object> interiorpassnger;
    Ref<Object> Renter;

private:
    platform::Sequence interiorget();
    platform::Sequence camswitch();
};

}  // namespace level
