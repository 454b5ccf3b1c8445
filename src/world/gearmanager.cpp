#include "world/gearmanager.hpp"

#include "platform/core/visibility.hpp"

namespace world {

void Gearmanager::set_drive(bool drive) {
    platform::show(D, drive);
    platform::show(Race, drive);
    platform::show(Brake, !drive);
    platform::show(R, !drive);
}

}  // namespace world
