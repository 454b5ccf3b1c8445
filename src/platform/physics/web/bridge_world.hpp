#pragma once
// BridgeWorld: one physics world on the browser's Bullet (ammo_bridge.js), with the buffers that
// carry a step across in one call each way. Placements and vehicle commands are queued and go in
// with the next step; the step's moved bodies, contacts and wheels are read back as arrays that
// stay valid until the step after. Internal to the physics module's browser variant.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/web/ammo_bridge.hpp"

namespace platform::physics::web {

// Filter bits of the browser's bodies. The vehicle's suspension rays come from Bullet's own
// raycaster with the group `suspension_ray` and meet only bodies whose mask has it: not the
// triggers, and not the chassis the rays hang from.
namespace filter {
constexpr int suspension_ray = 1;
constexpr int dynamic = 2;
constexpr int kinematic = 4;
constexpr int fixed = 8;
constexpr int static_trigger = 16;
constexpr int moving_trigger = 32;
constexpr int query = 64;  // the scene queries' rays meet every body, the filtering is ours
}  // namespace filter

struct MovedBody {
    int body;
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 angular_velocity;
};

struct BridgeContact {
    int body0;
    int body1;
    int points;
    float impulse;
    Vec3 point;   // mean of the touching points, on body 1
    Vec3 normal;  // on body 1, towards body 0
    Vec3 local0;  // the first point in body 0's frame, and in body 1's
    Vec3 local1;
};

struct WheelState {
    Vec3 position;
    Quat rotation;
    bool grounded;
};

struct VehicleState {
    int vehicle;
    Vec3 velocity;
    std::size_t first_wheel;  // its wheels in BridgeWorld::wheels()
    std::size_t wheel_count;
};

struct WheelCommand {
    float engine_force = 0;
    float brake = 0;
    float steering = 0;  // radians
};

struct BridgeRayHit {
    int body;
    float fraction;
    Vec3 point;
    Vec3 normal;
};

class BridgeWorld {
public:
    explicit BridgeWorld(const Vec3& gravity);
    ~BridgeWorld();
    BridgeWorld(const BridgeWorld&) = delete;
    BridgeWorld& operator=(const BridgeWorld&) = delete;

    int handle() const { return world_; }
    void set_gravity(const Vec3& g);

    // Queued for the next step: a body put at a placement (a kinematic body travels there, the
    // others jump), and a vehicle's wheel commands.
    void place(int body, const Vec3& position, const Quat& rotation);
    void drive(int vehicle, std::span<const WheelCommand> wheels);

    // One step of exactly dt seconds, with what was queued since the last.
    void step(float dt);

    std::span<const MovedBody> moved() const { return moved_; }
    std::span<const BridgeContact> contacts() const { return contacts_; }
    std::span<const VehicleState> vehicles() const { return vehicles_; }
    std::span<const WheelState> wheels(const VehicleState& v) const {
        return std::span<const WheelState>(wheels_).subspan(v.first_wheel, v.wheel_count);
    }

    // Every body the segment meets, in no particular order, into `hits` (cleared first).
    void raycast(const Vec3& from, const Vec3& to, std::vector<BridgeRayHit>& hits);
    // The nearest body the segment meets among those whose filter group is in `groups` (the
    // filter bits above); false when it meets none.
    bool nearest_hit(const Vec3& from, const Vec3& to, int groups, BridgeRayHit& hit);
    // A shape for the scene queries' overlap tests, made on first use and kept with the world:
    // the queries of a frame ask for the same few shapes again and again.
    int query_shape(PrimitiveKind kind, float a, float b = 0, float c = 0);
    // The bodies whose filter group is in `groups` that `shape` overlaps at this placement, with
    // the compound child met (-1 for none), into `hits` (cleared first); a body may come more
    // than once.
    void overlap(int shape, const Vec3& position, const Quat& rotation, int groups,
                 std::vector<std::pair<int, int>>& hits);
    // Pairs whose bounds overlap, and bodies awake.
    std::pair<int, int> counts() const;

private:
    void push_int(std::int32_t v);
    void push_float(float v);
    void read_results();

    int world_;
    std::vector<std::uint32_t> input_;
    std::vector<std::uint32_t> output_;
    std::vector<MovedBody> moved_;
    std::vector<BridgeContact> contacts_;
    std::vector<WheelState> wheels_;
    std::vector<VehicleState> vehicles_;
    std::vector<std::uint32_t> ray_output_;
    std::vector<std::int32_t> overlap_output_;
    struct QueryShape {
        PrimitiveKind kind;
        float a, b, c;
        int shape;
    };
    std::vector<QueryShape> query_shapes_;
};

}  // namespace platform::physics::web
