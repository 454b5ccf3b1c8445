#pragma once
// Speedometer: the driven bus's speed on the driving screen, in whole km/h (forward or
// backward alike), and as a needle over a round dial: the needle turns clockwise from 120
// degrees left of the top at standstill to 120 degrees right of it at `top_speed` km/h and
// beyond. The text is rewritten only when the whole number changes; the needle follows the
// speed every frame.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "world/player_vehicle.hpp"

namespace world {

class Speedometer final : public platform::Component {
public:
    static constexpr float kSweepDegrees = 240;  // the dial's arc from standstill to top speed

    template <class V>
    void describe(V& v) {
        v.field("speed", speed);
        v.field("needle", needle);
        v.field("top_speed", top_speed);
    }
    void update() override;

    platform::Ref<platform::ui::Text> speed;  // the number; its unit is a text of its own
    platform::Ref<platform::Object> needle;   // turned about z; none: the number alone
    float top_speed = 60;                     // km/h at the end of the dial

    // The needle's turn about z (degrees, anticlockwise positive) at `kmh`.
    static float needle_degrees(float kmh, float top_speed);

private:
    PlayerVehicle vehicle_;
    int shown_ = -1;  // km/h on display; none yet
};

}  // namespace world
