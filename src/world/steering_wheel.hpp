#pragma once
// SteeringWheel: turns the bus's steering wheel (its object, a child of the bus) with the front
// wheels: the road wheels' steering angle times `ratio` about the wheel's own column (local Z).
// The bus's VehicleController is found once, at start, among the object's parents.
//   { "type": "SteeringWheel", "ratio": 8 }
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform::physics {
class VehicleController;
}

namespace world {

class SteeringWheel final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("ratio", ratio);
    }

    void start() override;
    void late_update() override;

    float ratio = 8.0f;  // steering wheel degrees per degree of the road wheels

private:
    platform::physics::VehicleController* vehicle_ = nullptr;
    platform::Quat rest_;
};

}  // namespace world
