// Contacts: trigger and collision enter / stay / exit, what they report about the other party,
// and exits when a body goes away while touching.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform::physics::test {
namespace {

using ContactTest = PhysicsTest;

struct PassCase {
    const char* name;
    const char* zone_extra;  // extra components of the trigger zone
    const char* body;        // components of the body that passes through
    Vec3 body_velocity;      // its velocity at the start, for dynamic bodies
};

class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// A 2 m trigger zone at the origin ("Zone", layer 3) and a body ("Bus", layer 8) that starts
// 5 m to its left; one of them moves through the other at 5 m/s.
TEST_P(TriggerPassTest, EnterAndExitOnceEachWithStaysBetween) {
    const PassCase& c = GetParam();
    load(fmt::format(R"({{ "format": 1, "objects": [
        {{ "name": "Zone", "tag": "Zone", "layer": 3, "components": [
            {{ "type": "BoxCollider", "size": [2, 2, 2], "is_trigger": true }}, {{ "type": "ContactLog" }} {} ] }},
        {{ "name": "Body", "tag": "Bus", "layer": 8, "position": [-5, 0, 0], "components": [
            {{ "type": "SphereCollider", "radius": 0.5 }}, {{ "type": "ContactLog" }}, {} ] }} ] }})",
                     c.zone_extra, c.body));
    get<RigidBody>("/Body").set_velocity(c.body_velocity);
    tw.step_seconds(6);

    for (const char* path : {"/Zone", "/Body"}) {
        SCOPED_TRACE(path);
        const ContactLog& log = get<ContactLog>(path);
        EXPECT_EQ(log.story(), "trigger_enter trigger_stay trigger_exit");
        EXPECT_EQ(log.count("trigger_enter"), 1u);
        EXPECT_EQ(log.count("trigger_exit"), 1u);
        EXPECT_GT(log.count("trigger_stay"), 5u);
    }
    const Event& zone_saw = *get<ContactLog>("/Zone").first("trigger_enter");
    EXPECT_EQ(zone_saw.other_tag, "Bus");
    EXPECT_EQ(zone_saw.other_layer, 8);
    EXPECT_EQ(zone_saw.other, &tw.at("/Body"));
    const Event& body_saw = *get<ContactLog>("/Body").first("trigger_exit");
    EXPECT_EQ(body_saw.other_tag, "Zone");
    EXPECT_EQ(body_saw.other_layer, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerPassTest,
    ::testing::Values(
        PassCase{"DynamicBodyFlies", "", R"({ "type": "RigidBody", "use_gravity": false })", {5, 0, 0}},
        PassCase{
            "KinematicBodyIsMoved",
            "",
            R"({ "type": "RigidBody", "is_kinematic": true }, { "type": "Mover", "velocity": [5, 0, 0] })",
            {}},
        // The body has fallen asleep by the time a script starts moving the static trigger over it.
        PassCase{"ScriptMovesTheTriggerOverASleepingBody",
                 R"(, { "type": "Mover", "velocity": [-5, 0, 0], "delay": 3 })",
                 R"({ "type": "RigidBody", "use_gravity": false })",
                 {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ContactTest, CollisionEnterReportsImpulseNormalAndTheOtherParty) {
    load(R"({ "format": 1, "objects": [
        { "name": "Floor", "tag": "Ground", "layer": 2, "position": [0, -0.5, 0], "components": [
            { "type": "BoxCollider", "size": [20, 1, 20] }, { "type": "ContactLog" } ] },
        { "name": "Box", "position": [0, 2.5, 0], "components": [
            { "type": "RigidBody", "mass": 2 }, { "type": "BoxCollider" }, { "type": "ContactLog" } ] } ] })");
    tw.step_seconds(3);

    const ContactLog& box = get<ContactLog>("/Box");
    EXPECT_EQ(box.count("collision_enter"), 1u);
    EXPECT_EQ(box.count("collision_exit"), 0u);
    EXPECT_EQ(box.story(), "collision_enter collision_stay");
    EXPECT_EQ(box.count("trigger_enter"), 0u);
    const Event& hit = *box.first("collision_enter");
    EXPECT_EQ(hit.other_tag, "Ground");
    EXPECT_EQ(hit.other_layer, 2);
    EXPECT_GT(hit.normal.y, 0.99f);  // towards the box
    // Dropped 2 m: it lands at about 6.3 m/s, 12.5 N s for 2 kg; the first step takes most of it.
    EXPECT_GT(hit.impulse, 6.0f);
    EXPECT_LT(hit.impulse, 20.0f);

    const Event& floor_hit = *get<ContactLog>("/Floor").first("collision_enter");
    EXPECT_EQ(floor_hit.other, &tw.at("/Box"));
    EXPECT_EQ(floor_hit.other_tag, "Untagged");
    EXPECT_LT(floor_hit.normal.y, -0.99f);  // towards the floor
}

TEST_F(ContactTest, StaticAndKinematicShapesDoNotReportEachOther) {
    load(R"({ "format": 1, "objects": [
        { "name": "Wall", "components": [ { "type": "BoxCollider", "size": [2, 2, 2] }, { "type": "ContactLog" } ] },
        { "name": "Car", "components": [ { "type": "RigidBody", "is_kinematic": true },
                                         { "type": "BoxCollider" }, { "type": "ContactLog" } ] } ] })");
    tw.step_seconds(1);
    EXPECT_TRUE(get<ContactLog>("/Wall").events.empty());
    EXPECT_TRUE(get<ContactLog>("/Car").events.empty());
    EXPECT_EQ(physics.touching_pairs(), 0u);
}

// A still body at the origin and a kinematic one driven through it from 3 m away: kinematic
// bodies meet each other only when both ask to, and static shapes never meet them.
struct KinematicPairCase {
    const char* name;
    const char* still;   // components of the still body
    const char* driven;  // components of the driven kinematic body, besides its collider and mover
    const char* story;   // what each of them hears
};

class KinematicPairTest : public PhysicsTest, public ::testing::WithParamInterface<KinematicPairCase> {};

TEST_P(KinematicPairTest, MeetOnlyWhenBothAsk) {
    const KinematicPairCase& c = GetParam();
    load(fmt::format(R"({{ "format": 1, "objects": [
        {{ "name": "Still", "tag": "Traffic", "components": [ {} {{ "type": "BoxCollider" }}, {{ "type": "ContactLog" }} ] }},
        {{ "name": "Driven", "tag": "Traffic", "position": [-3, 0, 0], "components": [ {},
            {{ "type": "BoxCollider" }}, {{ "type": "ContactLog" }}, {{ "type": "Mover", "velocity": [5, 0, 0] }} ] }} ] }})",
                     c.still, c.driven));
    tw.step_seconds(2);
    for (const char* path : {"/Still", "/Driven"}) {
        SCOPED_TRACE(path);
        const ContactLog& log = get<ContactLog>(path);
        EXPECT_EQ(log.story(), c.story);
        if (!log.events.empty()) {
            EXPECT_EQ(log.events.front().other_tag, "Traffic");
        }
    }
}

constexpr const char* kKinematicCar = R"({ "type": "RigidBody", "is_kinematic": true })";
constexpr const char* kMeetingCar =
    R"({ "type": "RigidBody", "is_kinematic": true, "meets_kinematic": true })";

INSTANTIATE_TEST_SUITE_P(
    Pairs, KinematicPairTest,
    ::testing::Values(
        KinematicPairCase{"BothMeetKinematic",
                          R"({ "type": "RigidBody", "is_kinematic": true, "meets_kinematic": true },)",
                          kMeetingCar, "collision_enter collision_stay collision_exit"},
        KinematicPairCase{"OnlyOneAsks", R"({ "type": "RigidBody", "is_kinematic": true },)", kMeetingCar,
                          ""},
        KinematicPairCase{"NeitherAsks", R"({ "type": "RigidBody", "is_kinematic": true },)", kKinematicCar,
                          ""},
        KinematicPairCase{"StaticShapeAndAMeetingBody", "", kMeetingCar, ""},
        KinematicPairCase{"StaticShapeAndAKinematicBody", "", kKinematicCar, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(ContactTest, LayersThatDoNotCollidePassThroughEachOther) {
    physics.set_layers_collide(2, 5, false);
    load(R"({ "format": 1, "objects": [
        { "name": "Floor", "layer": 2, "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
        { "name": "Ghost", "layer": 5, "position": [0, 1, 0], "components": [ { "type": "RigidBody" }, { "type": "BoxCollider" },
                                                                              { "type": "ContactLog" } ] } ] })");
    tw.step_seconds(1);
    EXPECT_LT(position("/Ghost").y, -1.0f);
    EXPECT_TRUE(get<ContactLog>("/Ghost").events.empty());
}

// Ways for a body inside the trigger to go away, and what the zone's exit then says.
struct GoneCase {
    const char* name;
    void (*act)(World& world, Object& body);
    bool other_survives;
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(LeaveTest, BodyGoingAwayInsideATriggerDeliversOneExit) {
    const GoneCase& c = GetParam();
    load(R"({ "format": 1, "objects": [
        { "name": "Zone", "tag": "Zone", "components": [
            { "type": "BoxCollider", "size": [4, 4, 4], "is_trigger": true }, { "type": "ContactLog" } ] },
        { "name": "Body", "tag": "Bus", "layer": 8, "components": [
            { "type": "RigidBody", "use_gravity": false }, { "type": "SphereCollider" } ] } ] })");
    tw.step_seconds(0.2);
    const ContactLog& zone = get<ContactLog>("/Zone");
    ASSERT_EQ(zone.count("trigger_enter"), 1u);

    c.act(tw.world(), tw.at("/Body"));
    tw.step_seconds(0.5);
    EXPECT_EQ(zone.count("trigger_exit"), 1u);
    EXPECT_EQ(zone.events.back().kind, "trigger_exit");
    const Event& exit = *zone.first("trigger_exit");
    EXPECT_EQ(exit.other_tag, "Bus");
    EXPECT_EQ(exit.other_layer, 8);
    EXPECT_EQ(exit.other != nullptr, c.other_survives);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(GoneCase{"Destroyed", [](World& w, Object& o) { w.destroy(o); }, false},
                      GoneCase{"Deactivated", [](World&, Object& o) { o.set_active(false); }, true},
                      GoneCase{"ColliderDisabled",
                               [](World&, Object& o) { o.get_component<Collider>()->set_enabled(false); },
                               true},
                      // Without its rigid body the collider is static, and static shapes do not
                      // meet static triggers.
                      GoneCase{"RigidBodyRemoved",
                               [](World& w, Object& o) { w.destroy(*o.get_component<RigidBody>()); }, true}),
    [](const auto& info) { return info.param.name; });

// Destroys whatever enters its object's trigger, from inside the hook.
class Crusher : public Component {
public:
    void on_trigger_enter(const Contact& c) override {
        if (c.other) world().destroy(*c.other);
    }
};

TEST_F(ContactTest, HookMayDestroyTheOtherObjectWhileEventsAreDelivered) {
    tw.registry().add<Crusher>("Crusher");
    load(R"({ "format": 1, "objects": [
        { "name": "Zone", "components": [ { "type": "BoxCollider", "size": [4, 4, 4], "is_trigger": true },
                                          { "type": "Crusher" }, { "type": "ContactLog" } ] },
        { "name": "A", "tag": "Bus", "components": [ { "type": "RigidBody", "use_gravity": false },
                                                     { "type": "SphereCollider" }, { "type": "ContactLog" } ] },
        { "name": "B", "position": [0.5, 0, 0], "components": [ { "type": "RigidBody", "use_gravity": false },
                                                                { "type": "SphereCollider", "radius": 0.2 } ] } ] })");
    tw.step_seconds(0.5);
    EXPECT_EQ(tw.world().find("A"), nullptr);
    EXPECT_EQ(tw.world().find("B"), nullptr);
    const ContactLog& zone = get<ContactLog>("/Zone");
    EXPECT_EQ(zone.count("trigger_enter"), 2u);
    EXPECT_EQ(zone.count("trigger_exit"), 2u);
    EXPECT_EQ(zone.count("trigger_stay"), 0u);
    EXPECT_EQ(physics.touching_pairs(), 0u);
}

TEST_F(ContactTest, TriggerCarriedByARigidBodyMovesWithIt) {
    load(R"({ "format": 1, "objects": [
        { "name": "Stop", "tag": "Stop", "position": [0, 0, 10], "components": [
            { "type": "BoxCollider", "size": [4, 4, 2], "is_trigger": true } ] },
        { "name": "Bus", "components": [ { "type": "RigidBody", "use_gravity": false }, { "type": "BoxCollider" } ],
          "children": [ { "name": "Nose", "position": [0, 0, 1], "components": [
              { "type": "SphereCollider", "radius": 0.3, "is_trigger": true }, { "type": "ContactLog" } ] } ] } ] })");
    get<RigidBody>("/Bus").set_velocity({0, 0, 4});
    tw.step_seconds(5);
    const ContactLog& nose = get<ContactLog>("/Bus/Nose");
    EXPECT_EQ(nose.story(), "trigger_enter trigger_stay trigger_exit");
    EXPECT_EQ(nose.first("trigger_enter")->other_tag, "Stop");
    // The nose never reports its own bus.
    for (const Event& e : nose.events) EXPECT_NE(e.other, &tw.at("/Bus"));
}

// A bus made of two solid parts meets a stop with each part on its own: the stop learns which
// part it met (the "Player" chassis) and the body it belongs to ("bus"), the part learns of the
// stop, and the bus hears both.
TEST_F(ContactTest, EachPartOfARigidBodyMeetsATriggerOnItsOwn) {
    load(R"({ "format": 1, "objects": [
        { "name": "Stop", "tag": "Stop", "layer": 3, "components": [
            { "type": "BoxCollider", "size": [2, 2, 2], "is_trigger": true }, { "type": "ContactLog" } ] },
        { "name": "Bus", "tag": "bus", "position": [-5, 0, 0],
          "components": [ { "type": "RigidBody", "use_gravity": false }, { "type": "ContactLog" } ],
          "children": [
            { "name": "Chassis", "tag": "Player", "layer": 9, "components": [
                { "type": "BoxCollider", "size": [1, 0.5, 1] }, { "type": "ContactLog" } ] },
            { "name": "Roof", "position": [0, 0.6, 0], "components": [
                { "type": "BoxCollider", "size": [1, 0.5, 1] } ] } ] } ] })");
    get<RigidBody>("/Bus").set_velocity({5, 0, 0});
    tw.step_seconds(3);

    const ContactLog& stop = get<ContactLog>("/Stop");
    ASSERT_EQ(stop.count("trigger_enter"), 2u);
    EXPECT_EQ(stop.count("trigger_exit"), 2u);
    std::vector<std::string> met;
    for (const Event& e : stop.events) {
        if (e.kind == "trigger_enter") met.push_back(e.other_tag);
    }
    std::sort(met.begin(), met.end());
    EXPECT_EQ(met, (std::vector<std::string>{"Player", "Untagged"}));
    for (const Event& e : stop.events) {
        if (e.other_tag == "Player") {
            EXPECT_EQ(e.other, &tw.at("/Bus/Chassis"));
            EXPECT_EQ(e.other_layer, 9);
        }
        EXPECT_EQ(e.other_body_tag, "bus") << "every part belongs to the bus";
    }
    for (const Event& e : get<ContactLog>("/Bus/Chassis").events) {
        EXPECT_EQ(e.other_body_tag, "Stop") << "a body of one collider is its own body";
    }

    const ContactLog& chassis = get<ContactLog>("/Bus/Chassis");
    EXPECT_EQ(chassis.story(), "trigger_enter trigger_stay trigger_exit");
    EXPECT_EQ(chassis.first("trigger_enter")->other, &tw.at("/Stop"));
    const ContactLog& bus = get<ContactLog>("/Bus");
    EXPECT_EQ(bus.count("trigger_enter"), 2u);
    EXPECT_EQ(bus.first("trigger_enter")->other_tag, "Stop");
}

}  // namespace
}  // namespace platform::physics::test
