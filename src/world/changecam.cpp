/*
 * Flips one flag and derives both cameras' visibility from it, keeping them opposite.
 */
#include "world/changecam.hpp"

#include "platform/core/visibility.hpp"

namespace world {

void changecam::changecam1() {
    orbit = !orbit;
    platform::show(orbitcam, orbit);
    platform::show(drivingCam, !orbit);
}

}  // namespace world
