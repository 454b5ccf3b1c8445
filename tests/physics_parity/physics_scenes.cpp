/*
 * Builds small worlds in code, steps or queries the physics in them and records in words whatever
 * differs from the expected result. run_scenes hands each scene function a Check that writes into
 * that scene's own result, so an empty failure list means a pass and one failure does not stop the
 * rest. Every scene makes its own World and PhysicsWorld, so nothing carries over and their order
 * does not matter. Expectations are tolerances, lower bounds or event names rather than exact
 * trajectories, which lets different builds be held to the same scenes.
 */
#include "physics_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/contact.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/physics/vehicle_controller.hpp"

namespace platform::physics::parity {

namespace {

// Step counts below turn into seconds by this: 60 steps are one second, 240 are four.
constexpr float kDt = 1.0f / 60.0f;

// Contact events of one object, with repeats of a kind folded: "trigger_enter trigger_stay ...",
// and the name of the other object at the first enter.
class Story : public Component {
public:
    void on_trigger_enter(const Contact& c) override { add("trigger_enter", c); }
    void on_trigger_stay(const Contact& c) override { add("trigger_stay", c); }
    void on_trigger_exit(const Contact& c) override { add("trigger_exit", c); }
    void on_collision_enter(const Contact& c) override { add("collision_enter", c); }
    void on_collision_stay(const Contact& c) override { add("collision_stay", c); }
    void on_collision_exit(const Contact& c) override { add("collision_exit", c); }

    std::string told;
    // Set once, from the first event that carries an object, and copied so that it does not depend
    // on that object later.
    std::string first_other;

private:
    void add(std::string_view kind, const Contact& c) {
        if (first_other.empty() && c.other) first_other = c.other->name();
        // Only a repeat of the kind just told is dropped. Enter, stay, stay, exit becomes "enter
        // stay exit", but a kind that returns after another one is written again.
        if (last_ == kind) return;
        last_ = kind;
        if (!told.empty()) told += ' ';
        told += kind;
    }
    // A view is enough here because add is only called with string literals, which live as long as
    // the program.
    std::string_view last_;
};

// The order of the members matters: physics is built from world, so world has to come first.
struct Scene {
    World world;
    PhysicsWorld physics{world};

    // The position is local, so for a box with a parent it is the offset from that parent. Without
    // a RigidBody on it or its parent the box is static.
    Object& box(std::string_view name, const Vec3& at, const Vec3& size, Object* parent = nullptr) {
        Object& o = world.create_object(name, parent);
        o.transform().set_local_position(at);
        o.add_component<BoxCollider>().set_size(size);
        return o;
    }
    // A static slab whose top is at y = 0.
    Object& ground() { return box("Ground", {0, -0.5f, 0}, {80, 1, 80}); }
    void step(int steps) {
        // Only the physics is stepped, so a scene sees the effects of physics steps and contacts
        // and no frame updates.
        for (int i = 0; i < steps; ++i) physics.fixed_step(world, kDt);
    }
};

// Failures are collected and the scene goes on, so one run can report several. The list belongs to
// the caller and must outlive the check.
struct Check {
    std::vector<std::string>& failures;
    void expect(bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    }
    void near(float value, float want, float tolerance, const std::string& what) {
        // A value that is not a number fails too, because its comparison with the tolerance is
        // false.
        expect(std::abs(value - want) <= tolerance,
               what + ": " + std::to_string(value) + " instead of " + std::to_string(want));
    }
    void same(const std::string& value, const std::string& want, const std::string& what) {
        expect(value == want, what + ": \"" + value + "\" instead of \"" + want + "\"");
    }
};

void falls_and_rests(Check& check) {
    Scene s;
    s.ground();
    Object& cube = s.box("Cube", {0, 5, 0}, {1, 1, 1});
    RigidBody& rb = cube.add_component<RigidBody>();
    rb.set_mass(2);
    // The fall of 4.5 takes about one second, which leaves three for the cube to settle. At rest
    // its centre is half its height above the ground, hence 0.5.
    s.step(240);
    check.near(cube.transform().position().y, 0.5f, 0.03f, "resting height");
    check.near(rb.velocity().length(), 0, 0.05f, "speed at rest");
}

// No step is run before the casts, so colliders have to be visible to queries as soon as they are
// created.
void rays_hit(Check& check) {
    Scene s;
    s.ground();
    s.box("Zone", {0, 4, 0}, {2, 2, 2}).get_component<BoxCollider>()->set_trigger(true);
    RaycastHit hit;
    check.expect(s.physics.raycast({0.3f, 10, 0.2f}, {0, -1, 0}, 20, hit), "the ray missed the ground");
    // If the ray missed, the object may be null, so an empty name is compared and the scene
    // reports a failure instead of crashing.
    check.same(hit.object ? hit.object->name() : "", "Ground", "hit without triggers");
    check.near(hit.point.y, 0, 0.01f, "hit point height");
    check.near(hit.normal.y, 1, 0.001f, "hit normal");
    check.near(hit.distance, 10, 0.01f, "hit distance");
    check.expect(s.physics.raycast({0.3f, 10, 0.2f}, {0, -1, 0}, 20, hit, kAllLayers, true),
                 "missed the trigger");
    check.same(hit.object ? hit.object->name() : "", "Zone", "hit with triggers");
    // From y = 10 a length of 9 ends at y = 1, short of the ground, and x = 5 is clear of the
    // zone.
    check.expect(!s.physics.raycast({5, 10, 0}, {0, -1, 0}, 9, hit), "a ray that stops short hit something");
}

// A ray that meets a body it does not want first (a moving one for a statics-only cast, one on
// a layer it does not ask for) goes on to the one behind it.
void rays_pass_unwanted_bodies(Check& check) {
    Scene s;
    s.ground();
    Object& lift = s.box("Lift", {0, 3, 0}, {2, 1, 2});
    // The lift never moves, but a kinematic body does not count as static, so the statics-only
    // cast has to pass it.
    lift.add_component<RigidBody>().set_kinematic(true);
    Object& sign = s.world.create_object("Sign");
    sign.set_layer(3);
    sign.transform().set_local_position({4, 3, 0});
    sign.add_component<BoxCollider>().set_size({2, 1, 2});
    s.step(1);
    struct Case {
        const char* what;
        Vec3 from;
        QueryBodies bodies;
        LayerMask mask;
        const char* hit;
        float distance;
    };
    // The lift and the sign are 1 high around y = 3, so their tops are at 3.5 and a ray from 10
    // meets them after 6.5. The ground is met after 10.
    const Case cases[] = {
        {"every body", {0, 10, 0}, QueryBodies::all, kAllLayers, "Lift", 6.5f},
        {"statics only", {0, 10, 0}, QueryBodies::statics, kAllLayers, "Ground", 10},
        {"the sign's layer asked for", {4, 10, 0}, QueryBodies::all, kAllLayers, "Sign", 6.5f},
        {"the sign's layer left out", {4, 10, 0}, QueryBodies::all, kAllLayers & ~layer_bit(3), "Ground", 10},
    };
    for (int round = 0; round < 2; ++round) {  // the second time on the queries' kept state
        for (const Case& c : cases) {
            RaycastHit hit;
            // A sphere of radius 0 makes this a plain ray.
            const bool met = s.physics.sphere_cast(c.from, 0, {0, -1, 0}, 20, hit, c.bodies, c.mask);
            check.expect(met, std::string(c.what) + ": the ray met nothing");
            check.same(hit.object ? hit.object->name() : "", c.hit, c.what);
            check.near(hit.distance, c.distance, 0.01f, std::string(c.what) + ": distance");
        }
    }
}

// Overlap tests find the colliders in a box or a sphere, the triggers only when asked.
void overlaps_find_colliders(Check& check) {
    Scene s;
    s.ground();
    s.box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    s.box("Zone", {3, 1, 0}, {2, 2, 2}).get_component<BoxCollider>()->set_trigger(true);
    // The names are sorted so that the order of the finds does not matter, while a collider found
    // twice would still show as a repeated name.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (const Collider* c : found) n.push_back(c->object().name());
        std::sort(n.begin(), n.end());
        std::string joined;
        for (const std::string& name : n) joined += (joined.empty() ? "" : " ") + name;
        return joined;
    };
    struct Case {
        const char* what;
        bool box;
        Vec3 center;
        Vec3 size;  // half extents, or the radius in x
        bool triggers;
        const char* found;
    };
    // The query box spans y from 0.6 to 1.4 and x from -1 to 4, so it cuts the crate and the zone
    // but stays above the ground. The last sphere touches nothing and must give an empty list.
    const Case cases[] = {
        {"a box over the crate and the zone", true, {1.5f, 1, 0}, {2.5f, 0.4f, 1}, true, "Crate Zone"},
        {"the same box, no triggers", true, {1.5f, 1, 0}, {2.5f, 0.4f, 1}, false, "Crate"},
        {"a sphere in the crate", false, {0, 0.5f, 0}, {0.2f, 0, 0}, false, "Crate"},
        {"a sphere in the zone", false, {3, 1, 0}, {0.3f, 0, 0}, true, "Zone"},
        {"a sphere on the ground", false, {10, 0, 10}, {0.5f, 0, 0}, true, "Ground"},
        {"a sphere in the air", false, {10, 5, 10}, {0.5f, 0, 0}, true, ""},
    };
    for (int round = 0; round < 2; ++round) {  // the second time on the queries' kept shapes
        for (const Case& c : cases) {
            std::vector<Collider*> found;
            if (c.box) {
                s.physics.overlap_box(c.center, c.size, Quat{}, found, kAllLayers, c.triggers);
            } else {
                s.physics.overlap_sphere(c.center, c.size.x, found, kAllLayers, c.triggers);
            }
            check.same(names(found), c.found, c.what);
        }
    }
}

// A ball drops through a trigger onto the ground.
void contacts_enter_stay_exit(Check& check) {
    Scene s;
    s.ground().add_component<Story>();
    Object& zone = s.box("Zone", {0, 3, 0}, {2, 1, 2});
    zone.get_component<BoxCollider>()->set_trigger(true);
    Story& zone_story = zone.add_component<Story>();
    Object& ball = s.world.create_object("Ball");
    ball.transform().set_local_position({0, 6, 0});
    ball.add_component<SphereCollider>().set_radius(0.5f);
    ball.add_component<RigidBody>();
    Story& ball_story = ball.add_component<Story>();
    // The zone spans y from 2.5 to 3.5, so the ball enters with its centre at 4, leaves at 2 and
    // lands at 0.5 after roughly one second. The rest of the three seconds it lies on the ground,
    // so its story ends with a stay and no exit.
    s.step(180);
    check.same(zone_story.told, "trigger_enter trigger_stay trigger_exit", "the zone's events");
    check.same(ball_story.told, "trigger_enter trigger_stay trigger_exit collision_enter collision_stay",
               "the ball's events");
}

// A rigid body of two parts lands with only its back part in a trigger: the trigger learns
// which part it met.
void parts_are_told_apart(Check& check) {
    Scene s;
    s.ground();
    // The zone covers z from -2.5 to -0.5. Back reaches from -2.4 to -0.6 and Front begins at 0.6,
    // so only Back can meet it.
    Object& zone = s.box("Zone", {0, 0.5f, -1.5f}, {2, 1, 2});
    zone.get_component<BoxCollider>()->set_trigger(true);
    Story& zone_story = zone.add_component<Story>();
    Object& bus = s.world.create_object("Bus");
    bus.transform().set_local_position({0, 2, 0});
    bus.add_component<RigidBody>().set_mass(100);
    // The two parts have colliders but no rigid body of their own, so they move as one with the
    // bus.
    s.box("Front", {0, 0, 1.5f}, {1.6f, 1, 1.8f}, &bus);
    s.box("Back", {0, 0, -1.5f}, {1.6f, 1, 1.8f}, &bus);
    s.step(120);
    // "trigger_enter" is 13 characters long. Only the beginning is compared, as what follows does
    // not matter here, and with no events at all the empty text fails the check.
    check.same(zone_story.told.substr(0, 13), "trigger_enter", "the zone's first event");
    check.same(zone_story.first_other, "Back", "the part the zone met");
}

// Sets a VehicleController's wheels the way a scene file does.
struct WheelsField {
    std::vector<Wheel> wheels;
    template <class T>
    void field(std::string_view name, T& value) {
        // describe offers fields of many types, and the assignment compiles for this one only.
        // Fields of other types or names keep their defaults.
        if constexpr (std::is_same_v<T, std::vector<Wheel>>) {
            if (name == "wheels") value = wheels;
        }
    }
};

void vehicle_drives(Check& check) {
    Scene s;
    s.ground();
    Object& bus = s.box("Bus", {0, 1.2f, 0}, {2, 0.8f, 4});
    bus.add_component<RigidBody>().set_mass(1200);
    WheelsField setup;
    for (float z : {1.4f, -1.4f}) {
        for (float x : {-0.9f, 0.9f}) {
            // The reference is used up before the next wheel is added, since a growing vector may
            // move its elements.
            Wheel& w = setup.wheels.emplace_back();
            w.position = {x, -0.3f, z};
            // The wheels at z = 1.4 steer and those at -1.4 drive, so forward is +z.
            w.steer = z > 0;
            w.drive = z < 0;
        }
    }
    VehicleController& vehicle = bus.add_component<VehicleController>();
    vehicle.describe(setup);
    // One second to drop onto the wheels comes first, because throttle on wheels in the air would
    // not move the bus.
    s.step(60);
    for (std::size_t i = 0; i < 4; ++i)
        check.expect(vehicle.wheel_grounded(i),
                     "wheel " + std::to_string(i) + " off the ground after settling");
    DrivingInput input;
    input.throttle = 1;
    vehicle.set_input(input);
    s.step(180);
    const Vec3 p = bus.transform().position();
    // The limits are loose lower bounds for three seconds of full throttle: 8 units and 15 km/h,
    // about 4.2 m/s. With no steering given, the bus must also keep to x = 0 within 0.3.
    check.expect(p.z > 8, "distance driven: " + std::to_string(p.z));
    check.near(p.x, 0, 0.3f, "sideways drift");
    check.expect(vehicle.speed_kmh() > 15, "speed: " + std::to_string(vehicle.speed_kmh()));
}

}  // namespace

std::vector<SceneResult> run_scenes() {
    struct Case {
        const char* name;
        void (*run)(Check&);
    };
    static constexpr Case kCases[] = {
        {"a box falls and rests on the ground", falls_and_rests},
        {"rays hit the ground, and the trigger when asked", rays_hit},
        {"rays pass the bodies they do not want", rays_pass_unwanted_bodies},
        {"overlap tests find the colliders, triggers when asked", overlaps_find_colliders},
        {"contacts enter, stay and exit", contacts_enter_stay_exit},
        {"a trigger tells the parts of a rigid body apart", parts_are_told_apart},
        {"a vehicle settles on its wheels and drives", vehicle_drives},
    };
    std::vector<SceneResult> results;
    for (const Case& c : kCases) {
        // The reference holds only until the next result is added, so the scene has to finish
        // within this round of the loop.
        SceneResult& r = results.emplace_back();
        r.name = c.name;
        Check check{r.failures};
        c.run(check);
    }
    return results;
}

}  // namespace platform::physics::parity
