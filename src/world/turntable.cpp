/*
 * Adds a yaw of degrees_per_second times the frame's delta_time to the local rotation; at 12, a
 * full turn takes 30 seconds.
 */
#include "world/turntable.hpp"

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"

namespace world {

void Turntable::update() {
    const float degrees = degrees_per_second * world().time().delta_time;
    transform().set_local_rotation(platform::Quat::euler_degrees({0, degrees, 0}) *
                                   transform().local_rotation());
}

}  // namespace world
