#pragma once
// Speedometer: the driven bus's speed on the driving screen, in whole km/h (forward or
// backward alike). The text is rewritten only when the whole number changes.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "world/player_vehicle.hpp"

namespace world {

class Speedometer final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("speed", speed);
    }
    void update() override;

    platform::Ref<platform::ui::Text> speed;  // the number; its unit is a text of its own

private:
    PlayerVehicle vehicle_;
    int shown_ = -1;  // km/h on display; none yet
};

}  // namespace world
