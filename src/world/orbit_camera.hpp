#pragma once
// OrbitCamera: the camera switch's second view. While shown it circles the vehicle tagged "bus"
// at `distance` metres and `height` metres up, `degrees_per_second` round, looking at the bus.
// The bus is found again whenever the one it watched is gone or hidden.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace world {

class OrbitCamera final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("distance", distance);
        v.field("height", height);
        v.field("degrees_per_second", degrees_per_second);
    }
    void late_update() override;

    float distance = 22;
    float height = 10;
    float degrees_per_second = 15;

private:
    platform::Ref<platform::Object> bus_;
    float angle_ = 0;
};

}  // namespace world
