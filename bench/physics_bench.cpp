// Physics: one fixed step of a street scene (a driven bus, 40 kinematic traffic cars, 300 static
// kerbs and barriers, 30 trigger zones) through PhysicsWorld, and the same bodies in a bare Bullet
// world stepped by hand. Argument 0 leaves the bus out: that pair of figures is the wrapper's own
// overhead (following objects, writing bodies back, contacts and their delivery) and does the
// same work on both sides. Argument 1 adds the bus, which the two sides do not drive alike: ours
// casts its suspension rays against boxes exactly and drives through the drive model, the bare
// one uses Bullet's stock raycaster (which iterates) and a fixed engine force, so the bus ends
// up elsewhere and meets other bodies. The bare figure with the bus is for scale only.
//
// Without the bus both worlds hold the same bodies with the same pair rules (kinematic cars meet
// triggers and dynamic bodies, static shapes meet dynamic bodies only), the same sleeping static
// shapes and one Bullet step per iteration. Every repetition runs exactly one lap of the cars
// (kLapSteps iterations), so both step the same sequence of states; the counters at the end
// (bodies, awake bodies, broadphase pairs, touching pairs) show that the two did the same work.
//
// BM_FollowCameraFrame is the driving camera's frame in the same street: the bus driven along
// it, the camera's sweep from the bus to its place and its drop to the ground among the kerbs
// and the cars, which the sweep leaves out.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <memory>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/follow_camera.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace {

using namespace platform;
using namespace platform::physics;

constexpr float kDt = 0.02f;
constexpr float kRoadLength = 1000;
constexpr int kCars = 40;
constexpr int kKerbs = 300;
constexpr int kTriggers = 30;
constexpr float kCarSpeed = 10;     // m/s along +Z
constexpr int kStepsPerLap = 1000;  // the bus is put back at the start this often
constexpr float kBusHeight = 1.25f;
// Steps for a car to come back where it started: the iterations of every repetition.
constexpr int kLapSteps = static_cast<int>(kRoadLength / (kCarSpeed * kDt) + 0.5f);
static_assert(kLapSteps % kStepsPerLap == 0, "a repetition also ends a whole number of bus runs");

struct Box {
    Vec3 position;
    Vec3 size;
};

// Where everything is; both worlds are built from this.
struct Street {
    Box road{{0, -0.5f, kRoadLength / 2}, {20, 1, kRoadLength}};
    Box bus{{0, kBusHeight, 10}, {2.5f, 3, 12}};
    std::vector<Box> cars, kerbs, triggers;

    Street() {
        for (int i = 0; i < kCars; ++i)
            cars.push_back(
                {{i % 2 ? 4.5f : -4.5f, 0.76f, 25.0f * static_cast<float>(i)}, {1.8f, 1.5f, 4.5f}});
        for (int i = 0; i < kKerbs; ++i)
            kerbs.push_back(
                {{i % 2 ? 8.0f : -8.0f, 0.15f, 6.6f * static_cast<float>(i / 2) * 2}, {0.3f, 0.3f, 5}});
        for (int i = 0; i < kTriggers; ++i)
            triggers.push_back({{0, 2, 30.0f * static_cast<float>(i) + 15}, {8, 4, 4}});
    }
};

float next_car_z(float z) {
    z += kCarSpeed * kDt;
    return z > kRoadLength ? z - kRoadLength : z;
}

// Counts the trigger calls it gets, so that delivery is part of the measured step.
struct ZoneCounter : Component {
    int calls = 0;
    void on_trigger_enter(const Contact&) override { ++calls; }
    void on_trigger_stay(const Contact&) override { ++calls; }
    void on_trigger_exit(const Contact&) override { ++calls; }
};

Object& box_object(World& world, const char* name, const Box& b, bool trigger = false) {
    Object& o = world.create_object(name);
    o.transform().set_position(b.position);
    auto& c = o.add_component<BoxCollider>();
    c.set_size(b.size);
    c.set_trigger(trigger);
    return o;
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    const Street street;
    World world;
    PhysicsWorld physics(world);
    box_object(world, "Road", street.road);
    for (const Box& k : street.kerbs) box_object(world, "Kerb", k);
    for (const Box& t : street.triggers) box_object(world, "Zone", t, true).add_component<ZoneCounter>();
    std::vector<Object*> cars;
    for (const Box& c : street.cars) {
        Object& car = box_object(world, "Car", c);
        car.add_component<RigidBody>().set_kinematic(true);
        cars.push_back(&car);
    }
    const bool with_bus = state.range(0) != 0;
    Object& bus = world.create_object("Bus");
    bus.transform().set_position(street.bus.position);
    if (with_bus) {
        bus.add_component<RigidBody>().set_mass(12000);
        auto& shell = bus.add_component<BoxCollider>();
        shell.set_size(street.bus.size);
        shell.set_center({0, 0.5f, 0});
        bus.add_component<VehicleController>().set_input({.throttle = 0.5f});
    }

    auto step = [&](int i) {
        for (Object* car : cars) {
            Vec3 p = car->transform().position();
            p.z = next_car_z(p.z);
            car->transform().set_position(p);
        }
        if (with_bus && i % kStepsPerLap == 0) {
            bus.transform().set_position_and_rotation(street.bus.position, Quat{});
            bus.get_component<RigidBody>()->set_velocity({});
        }
        physics.fixed_step(world, kDt);
    };
    int i = 1;
    for (; i < 100; ++i) step(i);
    for (auto _ : state) step(i++);
    state.counters["bodies"] = static_cast<double>(physics.body_count());
    state.counters["awake"] = static_cast<double>(physics.awake_bodies());
    state.counters["pairs"] = static_cast<double>(physics.candidate_pairs());
    state.counters["touching"] = static_cast<double>(physics.touching_pairs());
    world.shutdown();
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(0)->Arg(1)->Iterations(kLapSteps)->Unit(benchmark::kMicrosecond);

// The same street in Bullet alone: what a hand-written step of these bodies costs.
class RawStreet {
public:
    RawStreet(const Street& street, bool with_bus)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setGravity({0, -9.81f, 0});
        world_.setForceUpdateAllAabbs(false);
        add_static(street.road, false);
        for (const Box& k : street.kerbs) add_static(k, false);
        for (const Box& t : street.triggers) add_static(t, true);
        for (const Box& c : street.cars) cars_.push_back(add_rigid(c, 0, {0, 0, 0}));
        if (!with_bus) return;
        bus_ = add_rigid(street.bus, 12000, {0, 0.5f, 0});
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 20;
        tuning.m_suspensionCompression = 2.3f;
        tuning.m_suspensionDamping = 4.4f;
        tuning.m_maxSuspensionTravelCm = 25;
        tuning.m_frictionSlip = 1.2f;
        tuning.m_maxSuspensionForce = 6 * 12000 * 9.81f / 4;
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, bus_, &raycaster_);
        vehicle_->setCoordinateSystem(0, 1, 2);
        for (const btVector3& mount : {btVector3(-1.05f, -0.5f, 3.4f), btVector3(1.05f, -0.5f, 3.4f),
                                       btVector3(-1.05f, -0.5f, -2.6f), btVector3(1.05f, -0.5f, -2.6f)})
            vehicle_->addWheel(mount, {0, -1, 0}, {-1, 0, 0}, 0.35f, 0.5f, tuning, mount.z() > 0);
        bus_->setActivationState(DISABLE_DEACTIVATION);
        world_.addAction(vehicle_.get());
        start_ = bus_->getWorldTransform();
    }

    ~RawStreet() {
        if (vehicle_) world_.removeAction(vehicle_.get());
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* o = world_.getCollisionObjectArray()[i];
            world_.removeCollisionObject(o);
            delete o;
        }
    }

    void step(int i) {
        for (btRigidBody* car : cars_) {
            btTransform x = car->getWorldTransform();
            x.getOrigin().setZ(next_car_z(x.getOrigin().z()));
            car->setWorldTransform(x);
        }
        if (vehicle_) {
            if (i % kStepsPerLap == 0) {
                bus_->setWorldTransform(start_);
                bus_->setLinearVelocity({0, 0, 0});
            }
            for (int w = 2; w < 4; ++w) vehicle_->applyEngineForce(5000, w);
        }
        world_.stepSimulation(kDt, 0);
        if (bus_) {
            placement_ = bus_->getWorldTransform();
            benchmark::DoNotOptimize(placement_);
        }
    }

    void count(benchmark::State& state) {
        int awake = 0;
        for (int o = 0; o < world_.getNumCollisionObjects(); ++o)
            awake += world_.getCollisionObjectArray()[o]->isActive() ? 1 : 0;
        int touching = 0;
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(m);
            bool touches = false;
            for (int p = 0; p < manifold.getNumContacts(); ++p)
                touches = touches || manifold.getContactPoint(p).getDistance() <= 0;
            touching += touches ? 1 : 0;
        }
        state.counters["bodies"] = world_.getNumCollisionObjects();
        state.counters["awake"] = awake;
        state.counters["pairs"] = world_.getPairCache()->getNumOverlappingPairs();
        state.counters["touching"] = touching;
    }

private:
    btBoxShape& shape(const Box& b) {
        auto box = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
        btBoxShape& made = *box;
        shapes_.push_back(std::move(box));
        return made;
    }
    void add_static(const Box& b, bool trigger) {
        auto* o = new btCollisionObject;
        o->setCollisionShape(&shape(b));
        o->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), {b.position.x, b.position.y, b.position.z}));
        o->forceActivationState(ISLAND_SLEEPING);
        if (trigger) {
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_.addCollisionObject(o, kTriggers, kDynamic | kKinematic);
        } else {
            world_.addCollisionObject(o, kStatic, kDynamic);
        }
    }
    btRigidBody* add_rigid(const Box& b, float mass, const btVector3& offset) {
        btCollisionShape* s = &shape(b);
        if (offset.length2() > 0) {
            compounds_.push_back(std::make_unique<btCompoundShape>());
            compounds_.back()->addChildShape(btTransform(btQuaternion::getIdentity(), offset), s);
            s = compounds_.back().get();
        }
        btVector3 inertia(0, 0, 0);
        if (mass > 0) s->calculateLocalInertia(mass, inertia);
        auto* r = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, s, inertia));
        r->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), {b.position.x, b.position.y, b.position.z}));
        if (mass == 0) {
            r->setCollisionFlags((r->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
            r->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(r, kKinematic, kDynamic | kTriggers);
        } else {
            world_.addRigidBody(r, kDynamic, btBroadphaseProxy::AllFilter);
        }
        return r;
    }

    // The pair rules of our physics world as Bullet filter groups: a kinematic car meets
    // triggers and dynamic bodies, a static shape only dynamic bodies, a trigger anything that moves.
    static constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
    static constexpr int kStatic = btBroadphaseProxy::StaticFilter;
    static constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
    static constexpr int kTriggers = btBroadphaseProxy::SensorTrigger;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btDefaultVehicleRaycaster raycaster_{&world_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<btRigidBody*> cars_;
    btRigidBody* bus_ = nullptr;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    btTransform start_, placement_;
};

void BM_FollowCameraFrame(benchmark::State& state) {
    const Street street;
    World world;
    PhysicsWorld physics(world);
    box_object(world, "Road", street.road);
    for (const Box& k : street.kerbs) box_object(world, "Kerb", k);
    for (const Box& c : street.cars)
        box_object(world, "Car", c).add_component<RigidBody>().set_kinematic(true);
    Object& bus = world.create_object("Bus");
    bus.transform().set_position(street.bus.position);
    auto& camera = world.create_object("Camera").add_component<FollowCamera>();
    camera.set_target(&bus);
    world.time().delta_time = kDt;
    physics.fixed_step(world, kDt);
    float z = street.bus.position.z;
    for (auto _ : state) {
        z = next_car_z(z);
        bus.transform().set_position({0, kBusHeight, z});
        camera.late_update();
    }
    world.shutdown();
}
BENCHMARK(BM_FollowCameraFrame)->Iterations(kLapSteps)->Unit(benchmark::kMicrosecond);

void BM_RawBulletStep(benchmark::State& state) {
    const Street street;
    RawStreet raw(street, state.range(0) != 0);
    int i = 1;
    for (; i < 100; ++i) raw.step(i);
    for (auto _ : state) raw.step(i++);
    raw.count(state);
}
BENCHMARK(BM_RawBulletStep)->Arg(0)->Arg(1)->Iterations(kLapSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
