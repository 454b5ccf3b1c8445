#pragma once
// BridgeBody: what a physics Body keeps of itself in the browser build, where its Bullet body
// lives in ammo (bridge_world.hpp). Placement and motion are mirrored here from the steps, so
// that reading them costs no call across.
#include <vector>

#include "platform/core/math.hpp"

namespace platform::physics::web {

// A compound child's bounds in its body's frame, for telling which child a contact point or an
// overlap lies on (the browser's Bullet reports no child indices with its manifold points).
struct ChildBounds {
    Vec3 center;
    Quat rotation;
    Vec3 half_extents;
};

struct BridgeBody {
    int handle = 0;                 // the ammo body, from build to retirement (0: none)
    int shape = 0;                  // its shape (0: none)
    std::vector<int> child_shapes;  // a compound's children, owned with it
    std::vector<ChildBounds> child_bounds;
    Vec3 position{};
    Quat rotation{};
    Vec3 velocity{};
    Vec3 angular_velocity{};
    float mass = 0;  // 0 unless dynamic
    Vec3 inertia{};  // principal moments in the body's frame
    Vec3 linear_factor{1, 1, 1};
    Vec3 angular_factor{1, 1, 1};
    float friction = 0.5f;
    float restitution = 0;
    bool awake = true;
    bool sleeping = false;  // put to sleep, not just still
    bool chassis = false;   // a vehicle's: its own suspension rays pass through it
};

}  // namespace platform::physics::web
