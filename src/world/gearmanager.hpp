#pragma once
// Gearmanager: the gear display and its pedals. forward shows the drive mark with the
// accelerator; backgear shows the reverse mark with the brake pedal (which reverses the bus
// once it stands). The marks also follow the driven bus's real gear whenever it changes, as it
// does when the keyboard or the brake pedal reverses a standing bus; the pedals stay as the
// buttons left them.
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/drive_model.hpp"
#include "world/player_vehicle.hpp"

namespace world {

class Gearmanager final : public platform::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("R", R);
        v.field("D", D);
        v.field("Brake", Brake);
        v.field("Race", Race);
        v.operation("forward", &Gearmanager::forward);
        v.operation("backgear", &Gearmanager::backgear);
    }
    void forward() { set_drive(true); }
    void backgear() { set_drive(false); }
    void update() override;

    platform::Ref<platform::Object> R, D, Brake, Race;

private:
    void set_drive(bool drive);
    void show_marks(bool drive);

    PlayerVehicle vehicle_;
    std::optional<platform::physics::DriveModel::Gear> gear_;  // the bus's gear last seen
};

}  // namespace world
