#pragma once
// The functions of ammo_bridge.js, the browser's physics on Bullet compiled to WebAssembly, and
// the layouts of the records they exchange. Handles are small positive integers (0: none).
// Internal to the physics module's browser variant; BridgeWorld wraps them.
#include <cstdint>

namespace platform::physics::web {

// Body kinds as the bridge knows them.
enum class BridgeKind : int { fixed = 0, trigger = 1, dynamic = 2, kinematic = 3 };

// Shape kinds of bg_phys_shape_primitive.
enum class PrimitiveKind : int { box = 0, sphere = 1, capsule = 2, empty = 3 };

// Bullet's activation states.
enum class Activation : int { awake = 1, asleep = 2, never_sleeps = 4 };

// What bg_phys_body_push does with its six floats.
enum class PushMode : int { set_velocity = 0, impulse = 1, force = 2 };

// Records of the step's input: place (op, body, position xyz, rotation xyzw) and drive (op,
// vehicle, then engine force, brake, steering per wheel).
enum class StepOp : std::int32_t { place = 1, drive = 2 };
constexpr int kPlaceWords = 9;
constexpr int kDriveWordsPerWheel = 3;

// Records of the step's results: moved bodies (body, position, rotation, linear and angular
// velocity), contacts (body 0, body 1, points, impulse, mean point, normal on body 1 towards
// body 0, first point local to body 0, local to body 1), vehicles (vehicle, wheel count,
// velocity, then per wheel placement and grounded). Each list comes after its length.
constexpr int kMovedWords = 14;
constexpr int kContactWords = 16;
constexpr int kVehicleWords = 5;
constexpr int kWheelWords = 8;

// Ray hits: body, fraction, point xyz, normal xyz.
constexpr int kRayHitWords = 8;

// Vehicle tuning floats before the wheels, and floats per wheel (connection xyz, steered).
constexpr int kTuningWords = 9;
constexpr int kWheelSetupWords = 4;

// Body settings floats: mass, linear and angular damping, gravity xyz, linear factor xyz,
// angular factor xyz, kinematic, inertia without a shape; then the local inertia written back.
constexpr int kDynamicsWords = 14;
constexpr int kDynamicsResultWords = 3;

extern "C" {
int bg_phys_world_create(float gx, float gy, float gz);
void bg_phys_world_destroy(int world);
void bg_phys_world_gravity(int world, float gx, float gy, float gz);

int bg_phys_shape_primitive(int kind, float a, float b, float c, float d);
int bg_phys_shape_mesh(const float* points, int count, const std::int32_t* indices, int index_count);
int bg_phys_shape_compound();
void bg_phys_compound_add(int compound, int child, const float* placement);
void bg_phys_shape_destroy(int shape);

int bg_phys_body_create(int shape, int kind, float friction, float restitution, int activation,
                        const float* placement);
void bg_phys_body_destroy(int body);
void bg_phys_body_enter(int body, int world, int group, int mask);
void bg_phys_body_leave(int body);
void bg_phys_body_reshape(int body, int shape, float friction, float restitution);
void bg_phys_body_place(int body, const float* placement);
void bg_phys_body_activation(int body, int state, int force);
void bg_phys_body_dynamics(int body, float* settings);
void bg_phys_body_push(int body, int mode, const float* values);

int bg_phys_vehicle_create(int world, int chassis, int wheels, const float* tuning);
void bg_phys_vehicle_destroy(int vehicle);

int bg_phys_step(int world, float dt, const void* input, int words);
void bg_phys_collect(void* output);
int bg_phys_raycast(int world, int group, const float* from, const float* to, void* output, int capacity);
int bg_phys_raycast_nearest(int world, int group, int mask, const float* from, const float* to, void* output);
int bg_phys_overlap(int world, int shape, const float* placement, int groups, std::int32_t* output,
                    int capacity);
void bg_phys_world_counts(int world, std::int32_t* output);
}

}  // namespace platform::physics::web
