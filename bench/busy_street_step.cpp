// Physics time per fixed step on a busy street, the same scene on the desktop's Bullet and on
// the browser's (run the web build's copy under node): buildings and kerbs, parking zones,
// kinematic traffic moved every step, loose cones and a driven vehicle. Prints one line.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"

using namespace platform;
using namespace platform::physics;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpSteps = 60;
constexpr int kTimedSteps = 1200;

// Sets a VehicleController's wheels the way a scene file does.
struct WheelsField {
    std::vector<Wheel> wheels;
    template <class T>
    void field(std::string_view name, T& value) {
        if constexpr (std::is_same_v<T, std::vector<Wheel>>) {
            if (name == "wheels") value = wheels;
        }
    }
};

Object& box(World& w, const Vec3& at, const Vec3& size, bool trigger = false) {
    Object& o = w.create_object("Box");
    o.transform().set_local_position(at);
    BoxCollider& c = o.add_component<BoxCollider>();
    c.set_size(size);
    c.set_trigger(trigger);
    return o;
}

}  // namespace

int main() {
    World world;
    PhysicsWorld physics(world);
    box(world, {0, -0.5f, 0}, {400, 1, 400});
    // Two rows of buildings and kerbs along a 400 m street, parking zones between them.
    for (int i = 0; i < 100; ++i) {
        const float z = -200.0f + 4.0f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            box(world, {side * 14, 5, z}, {6, 10, 3.5f});
            box(world, {side * 8, 0.1f, z}, {0.3f, 0.2f, 4});
        }
        if (i % 5 == 0) box(world, {6, 1, z}, {2.5f, 2, 5}, true);
    }
    // Traffic: kinematic cars moved along their lanes by the step.
    std::vector<Object*> cars;
    for (int i = 0; i < 40; ++i) {
        Object& car =
            box(world, {i % 2 ? 3.0f : -3.0f, 0.8f, -190.0f + 9.5f * static_cast<float>(i)}, {1.8f, 1.4f, 4});
        car.add_component<RigidBody>().set_kinematic(true);
        cars.push_back(&car);
    }
    for (int i = 0; i < 30; ++i) {
        Object& cone = box(
            world, {-1.5f + 0.1f * static_cast<float>(i % 3), 0.4f, -20.0f + 2.0f * static_cast<float>(i)},
            {0.4f, 0.8f, 0.4f});
        cone.add_component<RigidBody>().set_mass(3);
    }
    Object& bus = box(world, {0, 1.5f, -150}, {2.5f, 1.2f, 11});
    bus.add_component<RigidBody>().set_mass(12000);
    WheelsField setup;
    for (float z : {3.8f, -3.5f})
        for (float x : {-1.1f, 1.1f}) setup.wheels.push_back({{x, -0.6f, z}, z > 0, z < 0, z < 0, {}});
    VehicleController& vehicle = bus.add_component<VehicleController>();
    vehicle.describe(setup);
    DrivingInput input;
    input.throttle = 0.6f;
    vehicle.set_input(input);

    using Clock = std::chrono::steady_clock;
    Clock::time_point start{};
    for (int step = 0; step < kWarmUpSteps + kTimedSteps; ++step) {
        if (step == kWarmUpSteps) start = Clock::now();
        const float t = static_cast<float>(step) * kDt;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            Transform& tr = cars[i]->transform();
            Vec3 p = tr.position();
            p.z += (i % 2 ? 1.0f : -1.0f) * 8.0f * kDt;
            p.x = (i % 2 ? 3.0f : -3.0f) + 0.2f * std::sin(t + static_cast<float>(i));
            tr.set_position(p);
        }
        physics.fixed_step(world, kDt);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kTimedSteps;
    // Where the bus got to and how fast, to set the two Bullets side by side.
    std::printf(
        "busy street: %zu bodies, %zu touching pairs, %.3f ms per step; the bus at z %.1f m, %.1f km/h\n",
        physics.body_count(), physics.touching_pairs(), ms, bus.transform().position().z,
        vehicle.speed_kmh());
    return 0;
}
