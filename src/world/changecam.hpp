#pragma once
// changecam: the camera-switch button. Each press flips between the driving camera and an
// orbiting camera; exactly one of the two is on show.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace world {

class changecam final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("drivingCam", drivingCam);
        v.field("orbitcam", orbitcam);
        v.field("orbit", orbit);
        v.operation("changecam1", &changecam::changecam1);
    }
    void start() override { orbit = false; }
    void changecam1();

    platform::Ref<platform::Object> drivingCam;
    platform::Ref<platform::Object> orbitcam;
    bool orbit = false;
};

}  // namespace world
