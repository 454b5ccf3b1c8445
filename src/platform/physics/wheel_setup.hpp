#pragma once
// WheelSetup: where a vehicle's wheels are and how they are sprung. Wheel positions are the
// suspension mounts in the vehicle object's local space (+X right, +Y up, +Z forward, metres);
// at rest a wheel's centre hangs suspension_rest_length below its mount. The default is a 12 m
// bus on two axles: steered front wheels, driven rear wheels that also carry the handbrake.
//
// Suspension figures follow Bullet's raycast vehicle, which scales them by the chassis mass:
// stiffness is spring force per metre of compression per kilogram, so a body resting on n wheels
// sinks by 9.81 / (n * stiffness); the dampings are in the same per-kilogram units.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
}

namespace platform::physics {

struct Wheel {
    Vec3 position{};
    bool steer = false;
    bool drive = false;
    bool handbrake = false;
    Ref<Object> object;  // optional wheel mesh object, placed from the simulation every fixed step

    template <class V>
    void describe(V& v) {
        v.field("position", position);
        v.field("steer", steer);
        v.field("drive", drive);
        v.field("handbrake", handbrake);
        v.field("object", object);
    }
};

struct WheelSetup {
    std::vector<Wheel> wheels{
        {{-1.05f, -0.5f, 3.4f}, true, false, false, {}},
        {{1.05f, -0.5f, 3.4f}, true, false, false, {}},
        {{-1.05f, -0.5f, -2.6f}, false, true, true, {}},
        {{1.05f, -0.5f, -2.6f}, false, true, true, {}},
    };
    float radius = 0.5f;        // metres
    float rest_length = 0.35f;  // metres of suspension at rest (unloaded)
    float travel = 0.25f;       // metres the suspension may move either way from rest
    float stiffness = 20;
    float damping_compression = 2.3f;
    float damping_relaxation = 4.4f;
    float friction_slip = 1.2f;    // tyre grip: the friction coefficient of the contact
    float roll_influence = 0.05f;  // 0..1: how much cornering forces roll the body
};

}  // namespace platform::physics
