#pragma once
// FollowCamera: keeps its object `distance` metres behind and `height` metres above a target,
// looking at the point `look_height` above the target's origin. Runs in late_update, after the
// target has moved for the frame. "Behind" follows the target's heading only (its forward
// flattened onto the ground), so a pitching or rolling vehicle does not swing the camera.
// Damping is a rate per second: each frame closes 1 - e^(-damping * dt) of the gap, the same at
// any frame rate; 0 jumps at once.
//   { "type": "FollowCamera", "target": "/Bus", "distance": 8, "height": 3, "damping": 4 }
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace platform::render {

class FollowCamera : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("target", target_);
        v.field("distance", distance);
        v.field("height", height);
        v.field("look_height", look_height);
        v.field("damping", damping);
        v.field("rotation_damping", rotation_damping);
    }

    void late_update() override;

    Object* target() const { return target_.get(); }
    // Follows `target` from now on, moving there with the usual damping (nullptr: stay put).
    void set_target(Object* target);
    // Jumps to the resting place behind the target at once.
    void snap();
    // Where the camera comes to rest for the target's present placement.
    Vec3 resting_position() const;
    Vec3 look_point() const;

    float distance = 6;
    float height = 2.5f;
    float look_height = 1;
    float damping = 5;
    float rotation_damping = 10;

private:
    Ref<Object> target_;
};

}  // namespace platform::render
