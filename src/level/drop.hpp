#pragma once
// drop: a drop-off stop of a passenger level. The first arrival of the bus runs the alighting
// cut-scene: the driving camera moves to the stop's camera, the bus is held still while the
// passengers walk off (drop1) through doors that hiss open and, 7 s later, shut; after 9.9 s
// control returns, the mission's target count is cleared (which ends the level) and the
// passenger progress counter is raised.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/sequence.hpp"

namespace level {

using platform::Object;
using platform::Ref;

class drop final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("i", i);
        v.field("drivingCam", drivingCam);
        v.field("fade", fade);
        v.field("passangers", passangers);
        v.field("passangers1", passangers1);
        v.field("passangers2", passangers2);
        v.field("gola", gola);
    }

    void start() override;
    void on_trigger_enter(const platform::Contact& contact) override;

    // True while the passengers alight: the alighting walkers walk, the count-down stops counting.
    static inline bool drop1 = false;

    std::int32_t i = 0;       // arrivals so far; only the first counts
    Ref<Object> animatedcam;  // the object named "finishcam"
    Ref<Object> drivingCam;   // carries the follow camera
    Ref<Object> fade;
    Ref<Object> passangers;
    Ref<Object> passangers1;
    Ref<Object> passangers2;
    Ref<Object> gola;
    Ref<Object> p;  // the object tagged "bus"

private:
    platform::Sequence camswitch();
    void set_follow_camera(bool enabled);
};

}  // namespace level
