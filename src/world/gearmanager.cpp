#include "world/gearmanager.hpp"

#include "platform/core/visibility.hpp"

namespace world {

void Gearmanager::set_drive(bool drive) {
    show_marks(drive);
    platform::show(Race, drive);
    platform::show(Brake, !drive);
}

void Gearmanager::show_marks(bool drive) {
    platform::show(D, drive);
    platform::show(R, !drive);
}

void Gearmanager::update() {
    const platform::physics::VehicleController* bus = vehicle_.get(world());
    if (!bus || bus->gear() == gear_) return;
    // The first sighting only takes note: until the gear changes the marks are the scene's.
    const bool first = !gear_;
    gear_ = bus->gear();
    if (!first) show_marks(*gear_ == platform::physics::DriveModel::Gear::forward);
}

}  // namespace world
