// Pair rules that change while bodies are in the world (layers, a carried trigger, a body's first
// collider), and the order in which several pairs report within one step.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace platform::physics::test {
namespace {

// A scene, what is done before it loads and once it runs, a change made after half a second, and
// what `watched` hears before the change and in the five seconds after it (folded as
// ContactLog::story folds them), and whom it must never meet.
struct RuleChangeCase {
    const char* name;
    const char* scene;
    std::function<void(PhysicsTest&)> before_load;
    std::function<void(PhysicsTest&)> after_load;
    std::function<void(PhysicsTest&)> change;
    const char* watched;
    const char* story_before;
    const char* story_after;
    const char* never_meets = nullptr;
};

void PrintTo(const RuleChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class PairRuleChangeTest : public PhysicsTest, public ::testing::WithParamInterface<RuleChangeCase> {};

std::string story_of(std::vector<Event> events) {
    ContactLog log;
    log.events = std::move(events);
    return log.story();
}

TEST_P(PairRuleChangeTest, PairsFollowTheRulesOfTheMoment) {
    const RuleChangeCase& c = GetParam();
    if (c.before_load) c.before_load(*this);
    load(c.scene);
    if (c.after_load) c.after_load(*this);
    tw.step_seconds(0.5);
    const std::size_t heard_before = get<ContactLog>(c.watched).events.size();
    c.change(*this);
    tw.step_seconds(5);
    const std::vector<Event>& events = get<ContactLog>(c.watched).events;
    EXPECT_EQ(story_of({events.begin(), events.begin() + static_cast<std::ptrdiff_t>(heard_before)}),
              c.story_before);
    EXPECT_EQ(story_of({events.begin() + static_cast<std::ptrdiff_t>(heard_before), events.end()}),
              c.story_after);
    if (c.never_meets) {
        for (const Event& e : events) EXPECT_NE(e.other, &tw.at(c.never_meets)) << e.kind;
    }
}

// A box resting on a floor, the floor on layer 2 and the box on layer 5.
constexpr const char* kBoxOnFloor = R"({ "format": 1, "objects": [
    { "name": "Floor", "layer": 2, "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
    { "name": "Box", "layer": 5, "position": [0, 0.5, 0], "components": [
        { "type": "RigidBody" }, { "type": "BoxCollider" }, { "type": "ContactLog" } ] } ] })";

// A trigger zone on layer 3 with a kinematic body on layer 8 inside it.
constexpr const char* kCarInZone = R"({ "format": 1, "objects": [
    { "name": "Zone", "layer": 3, "components": [
        { "type": "BoxCollider", "size": [4, 4, 4], "is_trigger": true }, { "type": "ContactLog" } ] },
    { "name": "Car", "layer": 8, "components": [ { "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider" } ] } ] })";

// The same zone with a kinematic body that has no collider yet.
constexpr const char* kBareBodyInZone = R"({ "format": 1, "objects": [
    { "name": "Zone", "components": [
        { "type": "BoxCollider", "size": [4, 4, 4], "is_trigger": true }, { "type": "ContactLog" } ] },
    { "name": "Car", "components": [ { "type": "RigidBody", "is_kinematic": true } ] } ] })";

// A bus flying along +Z towards a stop 10 m ahead, with a trigger at its nose that overlaps its
// shell and is switched off.
constexpr const char* kBusBeforeAStop = R"({ "format": 1, "objects": [
    { "name": "Stop", "tag": "Stop", "position": [0, 0, 10], "components": [
        { "type": "BoxCollider", "size": [4, 4, 2], "is_trigger": true } ] },
    { "name": "Bus", "components": [ { "type": "RigidBody", "use_gravity": false }, { "type": "BoxCollider" } ],
      "children": [ { "name": "Nose", "position": [0, 0, 0.5], "components": [
          { "type": "SphereCollider", "radius": 0.3, "is_trigger": true, "enabled": false }, { "type": "ContactLog" } ] } ] } ] })";

// A body on a layer outside 0..31 (which collides with nothing) inside a trigger zone.
constexpr const char* kLayerlessBodyInZone = R"({ "format": 1, "objects": [
    { "name": "Zone", "components": [
        { "type": "BoxCollider", "size": [4, 4, 4], "is_trigger": true }, { "type": "ContactLog" } ] },
    { "name": "Car", "layer": 40, "components": [ { "type": "RigidBody", "is_kinematic": true }, { "type": "BoxCollider" } ] } ] })";

INSTANTIATE_TEST_SUITE_P(
    Changes, PairRuleChangeTest,
    ::testing::Values(
        RuleChangeCase{"LayersStopCollidingUnderARestingBox", kBoxOnFloor, nullptr, nullptr,
                       [](PhysicsTest& t) { t.physics.set_layers_collide(2, 5, false); }, "/Box",
                       "collision_enter collision_stay", "collision_exit"},
        RuleChangeCase{"LayersThatDidNotCollideStartTo", kCarInZone,
                       [](PhysicsTest& t) { t.physics.set_layers_collide(3, 8, false); }, nullptr,
                       [](PhysicsTest& t) { t.physics.set_layers_collide(3, 8, true); }, "/Zone", "",
                       "trigger_enter trigger_stay"},
        RuleChangeCase{"BodyWithoutAColliderGetsOne", kBareBodyInZone, nullptr, nullptr,
                       [](PhysicsTest& t) { t.tw.at("/Car").add_component<BoxCollider>(); }, "/Zone", "",
                       "trigger_enter trigger_stay"},
        RuleChangeCase{"BodyLeavesTheLayersThatCollide", kCarInZone, nullptr, nullptr,
                       [](PhysicsTest& t) { t.tw.at("/Car").set_layer(-1); }, "/Zone",
                       "trigger_enter trigger_stay", "trigger_exit"},
        RuleChangeCase{"BodyComesOntoALayerThatCollides", kLayerlessBodyInZone, nullptr, nullptr,
                       [](PhysicsTest& t) { t.tw.at("/Car").set_layer(0); }, "/Zone", "",
                       "trigger_enter trigger_stay"},
        // The first trigger carried by a body comes in while the filter bits decide every pair.
        RuleChangeCase{"TriggerSwitchedOnOnAMovingBody", kBusBeforeAStop, nullptr,
                       [](PhysicsTest& t) {
                           t.get<RigidBody>("/Bus").set_velocity({0, 0, 4});
                       },
                       [](PhysicsTest& t) { t.get<SphereCollider>("/Bus/Nose").set_enabled(true); },
                       "/Bus/Nose", "", "trigger_enter trigger_stay trigger_exit", "/Bus"}),
    [](const auto& info) { return info.param.name; });

// Writes down every trigger call with the fixed step it came in and the other party's tag.
class StepLog : public Component {
public:
    struct Call {
        double step_time;
        std::string kind;
        std::string other;
    };
    void on_trigger_enter(const Contact& c) override { add("trigger_enter", c); }
    void on_trigger_stay(const Contact& c) override { add("trigger_stay", c); }
    void on_trigger_exit(const Contact& c) override { add("trigger_exit", c); }

    std::vector<Call> calls;

private:
    void add(const char* kind, const Contact& c) {
        calls.push_back({world().time().fixed_time, kind, std::string(c.other_tag)});
    }
};

// Three kinematic cars ("A", "B", "C", made in that order) drive through a long zone at their own
// speeds, so that in some steps one enters or leaves while the others stay: within every step the
// zone hears of them in the order they were made, and each of them once enters and once leaves.
TEST_F(PhysicsTest, PairsOfAStepReportInTheOrderTheirBodiesWereMade) {
    tw.registry().add<StepLog>("StepLog");
    std::string cars;
    const struct {
        const char* tag;
        float start_x;
        float speed;
    } kCars[] = {{"A", -13, 3}, {"B", -16, 7}, {"C", -11, 1.5f}};
    for (const auto& car : kCars) {
        cars += fmt::format(R"(, {{ "name": "{0}", "tag": "{0}", "position": [{1}, 0, 0], "components": [
            {{ "type": "RigidBody", "is_kinematic": true }}, {{ "type": "BoxCollider" }},
            {{ "type": "Mover", "velocity": [{2}, 0, 0] }} ] }})",
                            car.tag, car.start_x, car.speed);
    }
    load(fmt::format(R"({{ "format": 1, "objects": [
        {{ "name": "Zone", "components": [ {{ "type": "BoxCollider", "size": [20, 2, 2], "is_trigger": true }},
                                          {{ "type": "StepLog" }} ] }} {} ] }})",
                     cars));
    tw.step_seconds(16);

    const std::vector<StepLog::Call>& calls = get<StepLog>("/Zone").calls;
    ASSERT_FALSE(calls.empty());
    for (std::size_t i = 1; i < calls.size(); ++i) {
        if (calls[i].step_time == calls[i - 1].step_time) {
            EXPECT_LT(calls[i - 1].other, calls[i].other) << "at " << calls[i].step_time << " s";
        }
    }
    std::map<std::string, std::vector<std::string>> heard;
    for (const StepLog::Call& c : calls) heard[c.other].push_back(c.kind);
    for (const auto& car : kCars) {
        SCOPED_TRACE(car.tag);
        const std::vector<std::string>& kinds = heard[car.tag];
        ASSERT_GE(kinds.size(), 3u);
        EXPECT_EQ(kinds.front(), "trigger_enter");
        EXPECT_EQ(kinds.back(), "trigger_exit");
        EXPECT_TRUE(std::all_of(kinds.begin() + 1, kinds.end() - 1,
                                [](const std::string& k) { return k == "trigger_stay"; }));
    }
    // The cars meet the zone's ends at different steps, and each stays a while.
    EXPECT_GT(heard["C"].size(), heard["A"].size());
    EXPECT_GT(heard["A"].size(), heard["B"].size());
}

}  // namespace
}  // namespace platform::physics::test
