// The cars on the roads of every gameplay scene, as loaded: each traffic car is made kinematic
// on its first frame, meets the other traffic cars, and carries its four wheels where its body
// model has them, each turned by rotatetyre for the car's giving-way script; each rival's wheels
// carry a wheel spinner.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "gameplay_scene.hpp"
#include "level/traffic.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/models/vehicle_models.hpp"
#include "world/small_behaviours.hpp"
#include "world/wheel_spinners.hpp"

namespace content_test {
namespace {

using platform::Object;
using platform::render::models::CarBody;

// Keyed by the mesh name on the car's "Body" renderer. A car drawn with a mesh that has no entry
// here fails expect_wheels_in_place, so a new car body needs a row as well.
const std::map<std::string, CarBody> kBodies = {{"car_sedan_body", CarBody::sedan},
                                                {"car_hatchback_body", CarBody::hatchback},
                                                {"car_van_body", CarBody::van},
                                                {"car_pickup_body", CarBody::pickup},
                                                {"car_suv_body", CarBody::suv}};

// The car model of a car's "Body" child, whose wheels must stand where the model has them.
const platform::render::models::CarWheels* wheels_of(const Object& car,
                                                     platform::render::models::CarWheels& out) {
    // Gives null when the car has no "Body" child, the child has no renderer, or its mesh is not
    // in kBodies. Otherwise it fills out and returns its address, so the result lives only as long
    // as the caller's variable.
    const Object* body = car.child("Body");
    const auto* r = body ? body->get_component<platform::render::MeshRenderer>() : nullptr;
    if (!r) return nullptr;
    const auto it = kBodies.find(r->mesh_name());
    if (it == kBodies.end()) return nullptr;
    out = platform::render::models::car_wheels(it->second);
    return &out;
}

void expect_wheels_in_place(const Object& car) {
    platform::render::models::CarWheels model{};
    ASSERT_TRUE(wheels_of(car, model)) << car.path() << " is drawn by a car body without wheels";
    const auto& wheels = car.child("Body")->children();
    // Wheels are matched to the model by position in the child list: child k must stand at centre
    // k. The same wheels in another order fail, and so does an extra child under "Body", since the
    // counts must be equal.
    ASSERT_EQ(wheels.size(), model.centres.size()) << car.path();
    for (std::size_t k = 0; k < wheels.size(); ++k) {
        const platform::Vec3 at = wheels[k]->transform().local_position();
        EXPECT_NEAR((at - model.centres[k]).length(), 0, 1e-3f) << wheels[k]->path();
    }
}

// Whether the wheel model's axle (its x axis) lies across the car, as the car's wheels turn.
bool axle_across(const Object& car, const Object& wheel) {
    // The mesh sits either on the wheel object itself or on a "Tyre" child below it, and the axle
    // is taken from whichever is drawn.
    const Object* tyre = wheel.get_component<platform::render::MeshRenderer>() ? &wheel : wheel.child("Tyre");
    if (!tyre) return false;
    const platform::Vec3 axle = tyre->transform().rotation().rotate({1, 0, 0});
    // Both x axes are unit vectors in world space, so their dot product is the cosine of the angle
    // between them. Above 0.999 means within about 2.6 degrees. The absolute value accepts a wheel
    // turned half round, whose axle points the opposite way, giving -1.
    return std::abs(platform::dot(axle, car.transform().rotation().rotate({1, 0, 0}))) > 0.999f;
}

bool spins(const Object& wheel) {
    return wheel.get_component<world::Rotate>() || wheel.get_component<world::RotateJeepTyre>() ||
           wheel.get_component<world::TyreMove>() || wheel.get_component<world::WHEELrOTATOR>();
}

class RoadCarsTest : public ::testing::TestWithParam<GameplayMode> {};

TEST_P(RoadCarsTest, TrafficWheelsTurnWithTheirCarAndRivalsWheelsSpin) {
    GameplayWorld scene;
    ASSERT_TRUE(scene.load(GetParam().scene));
    int traffic = 0, rivals = 0;
    // Depth-first walk of everything under /allLevels, so the cars of all levels are checked and
    // not just those of the one being played. An object's children are pushed before it is
    // examined, so cars are found at whatever depth they are nested.
    std::vector<const Object*> stack{&scene.tw.at("/allLevels")};
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        for (const Object* child : o->children()) stack.push_back(child);
        if (o->get_component<level::TrafficController>()) {
            ++traffic;
            SCOPED_TRACE(o->path());
            const auto* rb = o->get_component<platform::physics::RigidBody>();
            ASSERT_TRUE(rb);
            EXPECT_TRUE(rb->meets_kinematic());
            // The test takes no step after loading, so a car may not be kinematic yet. Carrying
            // rigidkinamatic is accepted in its place.
            EXPECT_TRUE(rb->is_kinematic() || o->get_component<world::rigidkinamatic>());
            EXPECT_TRUE(o->compare_tag("Traffic"));
            expect_wheels_in_place(*o);
            for (const Object* wheel : o->child("Body")->children()) {
                EXPECT_TRUE(axle_across(*o, *wheel)) << wheel->path();
                const auto* turner = wheel->get_component<level::rotatetyre>();
                ASSERT_TRUE(turner && turner->mycar) << wheel->path();
                const auto* give_way = turner->mycar->get_component<level::avoidtrafic>();
                ASSERT_TRUE(give_way) << wheel->path() << " reads no giving-way script";
                // Follows the links from wheel to mycar to its avoidtrafic to that script's car,
                // which must end at the car being examined. A copied car whose wheels still point
                // at the one it was copied from fails here.
                EXPECT_EQ(give_way->car.get(), o) << "the wheels of another car";
            }
        } else if (o->parent() && o->parent()->name() == "Opponents" && o->child("Body")) {
            // A rival is known by its place: a direct child of "Opponents" that has a "Body".
            // Being in the else branch, a car with a TrafficController is counted as traffic only.
            ++rivals;
            expect_wheels_in_place(*o);
            for (const Object* wheel : o->child("Body")->children())
                EXPECT_TRUE(spins(*wheel)) << wheel->path();
        }
    }
    const std::string scene_name = GetParam().scene;
    // With no cars found, the checks in the walk would never run and the test would pass empty.
    // These scenes must therefore yield at least one car of the expected kind.
    if (scene_name == "scene 1" || scene_name == "parkingmood" || scene_name == "parkingmood 2") {
        EXPECT_GT(traffic, 0);
    }
    if (scene_name == "parkingmood 1") {
        EXPECT_GT(rivals, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, RoadCarsTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

}  // namespace
}  // namespace content_test
