/*
 * Restores the steering switches, the state this module shares across the process.
 */
#include "platform/physics/statics.hpp"

#include "platform/physics/steering_settings.hpp"

namespace platform::physics {

void reset_statics() {
    SteeringSettings::reset();
}

}  // namespace platform::physics
