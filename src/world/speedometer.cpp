#include "world/speedometer.hpp"

#include <cmath>

#include "platform/ui/number_text.hpp"

namespace world {

void Speedometer::update() {
    const platform::physics::VehicleController* bus = vehicle_.get(world());
    const int kmh = bus ? static_cast<int>(std::lround(std::abs(bus->speed_kmh()))) : 0;
    if (kmh == shown_ || !speed) return;
    shown_ = kmh;
    platform::ui::set_number_text(*speed, kmh);
}

}  // namespace world
