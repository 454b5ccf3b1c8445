#pragma once
// WalkCycle: the walk of a figure built in parts (the built-in person models): while its object
// moves over the ground, the children "LegL" and "LegR" swing about their hip joints in turn and
// "ArmL" and "ArmR" against them, a step every `stride` metres; standing still, the limbs come
// to rest. It reads the object's own movement each frame, after scripts and paths have moved it,
// so whatever moves a figure (a path follower, a script, a parent) makes it walk.
//   { "type": "WalkCycle", "stride": 0.75, "swing_degrees": 30 }
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform::anim {

class WalkCycle : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("stride", stride);
        v.field("swing_degrees", swing_degrees);
    }

    void start() override;
    void late_update() override;

    // Ground speed seen in the last frame, metres per second.
    float speed() const { return speed_; }
    // How far into the walk the limbs are: 0 standing, 1 walking.
    float stride_weight() const { return weight_; }

    float stride = 0.75f;         // metres from one foot's step to the other's
    float swing_degrees = 30.0f;  // legs' swing at a walk, forward and back; arms swing 80 % of it

private:
    Object* limbs_[4] = {};  // LegL, LegR, ArmL, ArmR
    Vec3 last_{};
    float phase_ = 0;
    float speed_ = 0;
    float weight_ = 0;
};

}  // namespace platform::anim
