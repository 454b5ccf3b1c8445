/*
 * Reads the bus's speed each frame and drives needle and number from it; without a bus both show
 * standstill.
 */
#include "world/speedometer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/number_text.hpp"

namespace world {

float Speedometer::needle_degrees(float kmh, float top) {
    // A top of zero or less counts as standstill, which avoids dividing by zero.
    const float f = top > 0 ? std::clamp(std::abs(kmh) / top, 0.0f, 1.0f) : 0.0f;
    // With a top of 60, 0 km/h gives 120, 30 gives 0, and 60 or more gives -120.
    return kSweepDegrees * (0.5f - f);
}

void Speedometer::update() {
    const platform::physics::VehicleController* bus = vehicle_.get(world());
    const float kmh = bus ? std::abs(bus->speed_kmh()) : 0.0f;
    if (needle) needle->transform().set_local_euler_angles({0, 0, needle_degrees(kmh, top_speed)});
    const int whole = static_cast<int>(std::lround(kmh));
    if (whole == shown_ || !speed) return;
    shown_ = whole;
    platform::ui::set_number_text(*speed, whole);
}

}  // namespace world
