// Traffic and hazards: cars stop and honk on contact and drive on 3 s after it ends, give way
// to the player with their wheels still, walkers go along their nodes and back, and the
// explosive zone ends the level.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "game_statics.hpp"
#include "level/hazards.hpp"
#include "level/register_types.hpp"
#include "level/traffic.hpp"
#include "platform/anim/register_types.hpp"
#include "platform/audio/register_types.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/paths/register_types.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/physics/rigid_body.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace level {
namespace {

using platform::Contact;
using platform::test::TestWorld;

// No scene is loaded here, since the tests differ in what they need. No physics system is added
// either, so tests on this fixture call the contact and trigger handlers by hand.
class TrafficTest : public ::testing::Test {
protected:
    TrafficTest() {
        game::reset_statics();
        platform::paths::register_types(tw.registry());
        platform::anim::register_types(tw.registry());
        platform::audio::register_types(tw.registry());
        platform::physics::register_types(tw.registry());
        register_types(tw.registry());
    }
    ~TrafficTest() override { game::reset_statics(); }
    TestWorld tw;
};

// The horn object's source has volume 0.5 while the car's own source sets none, so the volume of a
// played sound tells which of the two it came from. The road is 1000 long, far more than a car
// covers in these tests.
constexpr const char* kRoad = R"({ "format": 1, "objects": [
  { "name": "Route", "components": [ { "type": "WaypointPath", "points": [[0, 0, 0], [0, 0, 1000]] } ] },
  { "name": "Car", "components": [ { "type": "PathFollower", "path": "/Route#WaypointPath", "speed": 8 },
                                   { "type": "AudioSource" },
                                   { "type": "TrafficController", "hornSound": "horn", "hornSoundPlayer": "/Car#AudioSource" },
                                   { "type": "avoidtrafic", "car": "/Car" } ],
    "children": [ { "name": "Wheel", "components": [ { "type": "rotatetyre", "mycar": "/Car" } ] } ] },
  { "name": "horn", "components": [ { "type": "AudioSource", "volume": 0.5 },
                                    { "type": "playhorn", "impact": "beep", "audio": "/horn#AudioSource" } ] } ] })";

TEST_F(TrafficTest, ContactStopsAndHonksAndTheCarRestartsThreeSecondsAfter) {
    ASSERT_TRUE(tw.load(kRoad));
    tw.step();
    auto& car = tw.component<TrafficController>("/Car");
    auto& follower = tw.component<platform::paths::PathFollower>("/Car");
    car.on_collision_enter({nullptr, "bus", 0});
    EXPECT_FLOAT_EQ(follower.speed, 0);
    follower.speed = 2;  // something else speeds it up: the contact holds it
    car.on_collision_stay({nullptr, "bus", 0});
    EXPECT_FLOAT_EQ(follower.speed, 0);
    // This second contact begins while the first still lasts and adds no horn. It never gets an
    // exit here, and the car still restarts 3 s after the bus's contact ends.
    car.on_collision_enter({nullptr, "Barrier", 0});
    ASSERT_EQ(tw.sound().played().size(), 1u) << "one horn per contact start";
    EXPECT_EQ(tw.sound().played()[0].clip, "horn");
    car.on_collision_exit({nullptr, "bus", 0});
    // The two steps bracket the delay: still standing at 2.9 s, driving at 3.1 s.
    tw.step_seconds(2.9);
    EXPECT_FLOAT_EQ(follower.speed, 0);
    tw.step_seconds(0.2);
    // The car drives on at 5, not at the 8 the scene gave it, so the speed before the contact is
    // not restored.
    EXPECT_FLOAT_EQ(follower.speed, 5);
    car.on_collision_enter({nullptr, "Traffic", 0});
    EXPECT_FLOAT_EQ(follower.speed, 0) << "another traffic car stops it too";
    // The speed is put back by hand so that the next zero can only come from the new contact.
    follower.speed = 5;
    // The collider that was met is tagged "Player" and the body it belongs to "bus", which is how
    // a contact with a child part of the bus arrives.
    car.on_collision_enter({.other_tag = "Player", .other_body_tag = "bus"});
    EXPECT_FLOAT_EQ(follower.speed, 0) << "the bus's chassis is a part of the bus";
}

TEST_F(TrafficTest, CarGivesWayWhileThePlayerIsInItsWay) {
    ASSERT_TRUE(tw.load(kRoad));
    // A few steps come first so that the car is under way and the wheel already turning when its
    // rotation is taken.
    tw.step(3);
    auto& give_way = tw.component<avoidtrafic>("/Car");
    auto& wheel = tw.at("/Car/Wheel").transform();
    const platform::Quat turning = wheel.local_rotation();
    tw.step();
    EXPECT_NE(wheel.local_rotation(), turning) << "wheels spin while the car moves";
    give_way.on_trigger_enter({nullptr, "Player", 0});
    EXPECT_FALSE(give_way.walk);
    // Giving way pauses the follower, whereas a collision sets its speed to 0. The speed is kept
    // during a pause, so the car can go on without the restart delay.
    EXPECT_TRUE(tw.component<platform::paths::PathFollower>("/Car").paused());
    ASSERT_EQ(tw.sound().played().size(), 1u);
    // The beep's own volume of 0.7 is scaled by the source's 0.5, which gives 0.35.
    EXPECT_FLOAT_EQ(tw.sound().played()[0].volume, 0.7f * 0.5f) << "on the horn's own source";
    const platform::Vec3 stopped_at = tw.at("/Car").transform().position();
    const platform::Quat wheel_stopped = wheel.local_rotation();
    tw.step(10);
    // Exact equality is meant: a paused car must not creep at all, and neither may its wheel turn.
    EXPECT_EQ(tw.at("/Car").transform().position(), stopped_at);
    EXPECT_EQ(wheel.local_rotation(), wheel_stopped);
    give_way.on_trigger_exit({nullptr, "Player", 0});
    tw.step(10);
    EXPECT_GT(tw.at("/Car").transform().position().z, stopped_at.z) << "resumes from where it stopped";
}

// Holds its rigid body at a steady velocity every physics step: a driver pushing on.
class Push final : public platform::Component {
public:
    // The fields are visited by name, which lets a scene file set the velocity as it does for the
    // other components.
    template <class V>
    void describe(V& v) {
        v.field("velocity", velocity);
    }
    void fixed_update() override {
        // The velocity is set again on every physics step because the contact would otherwise slow
        // the body and the push would fade. An object without a rigid body is left alone.
        if (auto* body = object().get_component<platform::physics::RigidBody>()) body->set_velocity(velocity);
    }
    platform::Vec3 velocity{};
};

// Traffic cars as the levels make them: kinematic bodies on their paths that meet each other.
class TrafficContactTest : public TrafficTest {
protected:
    // The base constructor has already filled the registry, so only the helper type is added. With
    // physics running as a system, contacts now come from real collisions instead of direct calls.
    TrafficContactTest() {
        tw.registry().add<Push>("Push");
        tw.runtime().add_system(physics);
    }
    // This is the follower's speed setting, which contacts set to 0. A car paused for giving way
    // would still report its old speed.
    float speed(std::string_view car) { return tw.component<platform::paths::PathFollower>(car).speed; }
    std::size_t horns() { return tw.sound().played().size(); }
    // Steps until `car` stands; false when it does not within 10 s.
    bool step_until_stopped(std::string_view car) {
        // 600 frames at 60 per second make the 10 s. The exact comparison with 0 works because the
        // controller assigns the zero and does not brake towards it.
        for (int frame = 0; frame < 600; ++frame) {
            tw.step();
            if (speed(car) == 0) return true;
        }
        return false;
    }
    // As a member of the derived class it is built after tw, whose world it needs, and before the
    // constructor body hands it to the runtime.
    platform::physics::PhysicsWorld physics{tw.world()};
};

// A traffic car at `z` on its own straight road along +z, at `speed`, with a spinning wheel.
std::string traffic_car(const char* name, float z, float speed) {
    // Doubled braces are literal braces for fmt; {0}, {1} and {2} are the name, the start and the
    // speed. Kinematic bodies do not normally collide with each other, so meets_kinematic is
    // needed for two cars to touch. The wheel's mycar names the Sensor because that is the object
    // holding avoidtrafic. The text has no outer brackets or trailing comma, so callers can join
    // several cars in one list.
    return fmt::format(R"(
  {{ "name": "Road{0}", "components": [ {{ "type": "WaypointPath", "points": [[0, 0, {1}], [0, 0, 1000]] }} ] }},
  {{ "name": "{0}", "tag": "Traffic", "position": [0, 0, {1}], "components": [
      {{ "type": "RigidBody", "mass": 1200, "is_kinematic": true, "use_gravity": false, "meets_kinematic": true }},
      {{ "type": "BoxCollider", "size": [1.8, 1.3, 4.2] }}, {{ "type": "AudioSource" }},
      {{ "type": "TrafficController", "hornSound": "horn", "hornSoundPlayer": "/{0}#AudioSource" }},
      {{ "type": "PathFollower", "path": "/Road{0}#WaypointPath", "speed": {2} }} ],
    "children": [ {{ "name": "Sensor", "components": [ {{ "type": "avoidtrafic", "car": "/{0}" }} ] }},
                  {{ "name": "Wheel", "components": [ {{ "type": "rotatetyre", "mycar": "/{0}/Sensor" }} ] }} ] }})",
                       name, z, speed);
}

TEST_F(TrafficContactTest, TheBussChassisPushingACarStopsItWithOneHornUntilThreeSecondsAfter) {
    // The car's front is at z = 2.1 and the chassis, 12 long around z = 10, ends at 4. They close
    // the gap of 1.9 at 1 + 0.5 per second, so they touch after about 1.3 s.
    ASSERT_TRUE(tw.load(fmt::format(R"({{ "format": 1, "objects": [ {},
  {{ "name": "Bus", "tag": "bus", "position": [0, 0, 10], "components": [
      {{ "type": "RigidBody", "mass": 12000, "use_gravity": false }}, {{ "type": "Push", "velocity": [0, 0, -0.5] }} ],
    "children": [ {{ "name": "Chassis", "tag": "Player", "components": [ {{ "type": "BoxCollider", "size": [2.5, 3, 12] }} ] }} ] }} ] }})",
                                    traffic_car("Car", 0, 1))));
    ASSERT_TRUE(step_until_stopped("/Car"));
    ASSERT_EQ(horns(), 1u);
    EXPECT_EQ(tw.sound().played()[0].clip, "horn");
    tw.step_seconds(2);
    EXPECT_EQ(speed("/Car"), 0) << "held while the bus pushes";
    EXPECT_EQ(horns(), 1u) << "one horn per contact";
    const platform::Quat wheel = tw.at("/Car/Wheel").transform().local_rotation();
    tw.step();
    EXPECT_EQ(tw.at("/Car/Wheel").transform().local_rotation(), wheel) << "a standing car's wheels stand";

    // The contact ends soon after this, so 2.5 s is still within the 3 s delay and 3.5 s is past
    // it.
    tw.component<Push>("/Bus").velocity = {0, 0, 4};  // the bus backs away
    tw.step_seconds(2.5);
    EXPECT_EQ(speed("/Car"), 0);
    tw.step_seconds(1);
    EXPECT_EQ(speed("/Car"), 5) << "drives on 3 s after the contact ends";
    tw.step();
    EXPECT_NE(tw.at("/Car/Wheel").transform().local_rotation(), wheel);
}

TEST_F(TrafficContactTest, TwoCarsThatTouchBothStopThenTheFrontOneLeadsOff) {
    ASSERT_TRUE(tw.load(fmt::format(R"({{ "format": 1, "objects": [ {}, {} ] }})",
                                    traffic_car("Front", 10, 1), traffic_car("Behind", 0, 6))));
    ASSERT_TRUE(step_until_stopped("/Behind"));
    EXPECT_EQ(speed("/Front"), 0) << "both stop";
    EXPECT_EQ(horns(), 2u) << "both honk";
    // 2.8 s and then 3.2 s after the stop bracket the delay. Front may leave although the cars
    // still touch, while Behind has to wait for the contact to end; otherwise both would start
    // together and stay in touch.
    tw.step_seconds(2.8);
    EXPECT_EQ(speed("/Front"), 0);
    EXPECT_EQ(speed("/Behind"), 0);
    tw.step_seconds(0.4);
    EXPECT_EQ(speed("/Front"), 5) << "nothing stands in front of it";
    EXPECT_EQ(speed("/Behind"), 0) << "held until they part";
    // The cars part at about 3 s and Behind waits 3 s more, so by 7.2 s it is driving. Both then
    // go at 5, so the gap stays open.
    tw.step_seconds(4);
    EXPECT_EQ(speed("/Behind"), 5) << "follows 3 s after they part";
    EXPECT_EQ(physics.touching_pairs(), 0u);
}

TEST_F(TrafficTest, NodeWalkerGoesToTheEndAndBack) {
    // The walker has 20 to go each way at speed 10, about 4 s for a round trip within the 600
    // frames. The path with a single node is the edge case: it has no next node to head for, so
    // Stayer must remain near its start.
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Nodes", "components": [ { "type": "PathPassenger", "nodes": ["/N0", "/N1", "/N2"] } ] },
        { "name": "N0" }, { "name": "N1", "position": [10, 0, 0] }, { "name": "N2", "position": [20, 0, 0] },
        { "name": "Walker", "components": [ { "type": "AgentTraffic", "path": "/Nodes#PathPassenger", "speed": 10 } ] },
        { "name": "Single", "components": [ { "type": "PathPassenger", "nodes": ["/Lone"] } ] },
        { "name": "Lone", "position": [0, 0, 50] },
        { "name": "Stayer", "position": [0, 0, 50], "components": [ { "type": "AgentTraffic", "path": "/Single#PathPassenger" } ] } ] })"));
    auto& walker = tw.component<AgentTraffic>("/Walker");
    float furthest = 0;
    bool came_back = false;
    for (int frame = 0; frame < 600; ++frame) {
        tw.step();
        const float x = tw.at("/Walker").transform().position().x;
        furthest = std::max(furthest, x);
        // The return only counts once the far end has been reached, since the walker also starts
        // near x = 0.
        if (furthest > 18.9f && x < 1.5f) came_back = true;
    }
    EXPECT_GT(furthest, 18.9f);
    EXPECT_TRUE(came_back);
    // The node index must stay within the three nodes, also after turning round at either end.
    EXPECT_GE(walker.CurrNodeID, 0);
    EXPECT_LE(walker.CurrNodeID, 2);
    const auto stayer = tw.at("/Stayer").transform().position();
    EXPECT_NEAR(stayer.z, 50, 1.0);
}

TEST_F(TrafficTest, APedestriansBodyKeepsExactlyItsThreeRotationsFrozen) {
    // Both freeze lists start as a mixture, and different from what is expected, so the test sees
    // flags being set as well as cleared.
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Walker", "components": [
            { "type": "Animator", "floats": ["speed", "direction"] },
            { "type": "RigidBody", "freeze_position": [true, false, true], "freeze_rotation": [false, true, false] },
            { "type": "PedestrianController" } ] } ] })"));
    tw.step(2);
    const auto& body = tw.component<platform::physics::RigidBody>("/Walker");
    EXPECT_EQ(body.freeze_rotation(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(body.freeze_position(), (std::array<bool, 3>{false, false, false})) << "the rest is cleared";
}

TEST_F(TrafficTest, ExplosiveZoneThrowsTheBusAndEndsTheLevel) {
    // The capture is set up before the zone is entered, and at info level, so that the message is
    // caught.
    platform::test::LogCapture log(platform::log::Level::info);
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Zone", "components": [ { "type": "blast", "explosion": "/Boom", "gameOverPanel": "/Over" } ] },
        { "name": "Boom" }, { "name": "Over", "active": false },
        { "name": "Bus", "tag": "Playerbus" } ] })"));
    tw.step();
    EXPECT_FALSE(tw.at("/Boom").active_self());
    // Unlike most contacts in these tests this one names a real object, because the zone acts on
    // the bus itself. The bus has no rigid body here, so the test looks at the zone's other
    // effects.
    tw.component<blast>("/Zone").on_trigger_enter({&tw.at("/Bus"), "Playerbus", 0});
    EXPECT_TRUE(tw.at("/Boom").active_self());
    EXPECT_EQ(log.count_containing("here"), 1u);
    tw.step_seconds(3.1);
    EXPECT_TRUE(tw.at("/Over").active_self());
    EXPECT_FLOAT_EQ(tw.world().time().time_scale, 0);
    // Stepping goes on, but with a time scale of 0 game time stands still, and a removal timed by
    // it never comes due.
    tw.step_seconds(5);
    EXPECT_NE(tw.world().find("Bus"), nullptr) << "frozen game time holds the removal";
}

}  // namespace
}  // namespace level
