#pragma once
// Gearmanager: the gear display and its pedals. forward shows the drive mark with the
// accelerator; backgear shows the reverse mark with the brake pedal (which reverses the bus
// once it stands).
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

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

    platform::Ref<platform::Object> R, D, Brake, Race;

private:
    void set_drive(bool drive);
};

}  // namespace world
