/*
 * Rewrites the two static steering flags in place through references; the else-if chain lets one
 * press take one step, so tilt alone becomes wheel alone.
 */
#include "world/change_control.hpp"

#include "platform/physics/steering_settings.hpp"

namespace world {

using platform::physics::SteeringSettings;

void ChangeControl::ControlChnagers() {
    bool& tilt = SteeringSettings::tilt;
    bool& wheel = SteeringSettings::wheel;
    if (!tilt && !wheel) {
        tilt = true;
    } else if (tilt && !wheel) {
        tilt = false;
        wheel = true;
    } else if (!tilt && wheel) {
        wheel = false;
    }
}

}  // namespace world
