// The people of the passenger scene as the game loads it: every level's stops have their
// waiting and alighting passengers (script, animator and path follower, still until their
// cut-scene), the cut-scenes' fade and a passer-by on a node path; a bus held at the pick-up
// sees the screen fade and clear, and every waiting passenger walk to its door and board;
// those alighting at the drop-off walk away from it; and a cargo level's bay holds the bus while
// its roof cargo goes on, then lets it go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay_scene.hpp"
#include "level/animator_scripts.hpp"
#include "level/passenger_walkers.hpp"
#include "level/pickup.hpp"
#include "level/traffic.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/paths/path_follower.hpp"
#include "platform/paths/waypoint_path.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/fade_overlay.hpp"

namespace content_test {
namespace {

using platform::Object;
using platform::test::TestWorld;

constexpr const char* kFade = "/Canvas/Fade";

// The figures of a stop's group that carry the walker script T.
template <class T>
std::vector<Object*> walkers(Object& group) {
    std::vector<Object*> found;
    for (Object* child : group.children()) {
        if (child->get_component<T>()) found.push_back(child);
    }
    return found;
}

class PassengerPeople : public ::testing::Test {
protected:
    PassengerPeople() { tw.runtime().add_system(physics); }
    void load(int level) {
        progress::sceneManager::level = level;
        tw.store().set_int("Color", 1);  // the city bus, Bus1
        ASSERT_TRUE(scene.load("scene 1"));
        tw.step_seconds(0.5);
    }
    std::string stops(int level) const { return "/allLevels/L" + std::to_string(level) + "/Stops"; }
    // Puts the bus at rest where a player stops at the stop `trigger`: on its line, a few metres short of it.
    void park_bus_at(const std::string& trigger) {
        const platform::Transform& stop = tw.at(trigger).transform();
        Object& bus = tw.at("/Bus1");
        bus.transform().set_position_and_rotation(
            stop.position() + platform::Vec3{0, 1.4f, 0} - stop.forward() * 5.0f, stop.rotation());
        if (auto* body = bus.get_component<platform::physics::RigidBody>()) body->set_velocity({0, 0, 0});
    }
    GameplayWorld scene;
    TestWorld& tw = scene.tw;
    platform::physics::PhysicsWorld physics{tw.world()};
};

TEST_F(PassengerPeople, EveryLevelHasItsWalkersFadeAndPasserBy) {
    load(1);
    ASSERT_NE(tw.at(kFade).get_component<platform::ui::FadeOverlay>(), nullptr);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        for (const char* stop : {"Pickup", "Pickup_Bus2"})
            EXPECT_EQ(tw.component<level::pickup>(stops(n) + "/" + stop).fade.get(), &tw.at(kFade));
        struct Group {
            const char* path;
            bool waiting;
        };
        for (const Group g :
             {Group{"/PickupShelter/Passengers", true}, Group{"/DropoffShelter/Alighting", false}}) {
            SCOPED_TRACE(g.path);
            Object& group = tw.at(stops(n) + g.path);
            const auto people =
                g.waiting ? walkers<level::passangerwalk>(group) : walkers<level::dropwalk>(group);
            ASSERT_EQ(people.size(), 3u);
            for (Object* person : people) {
                const auto* animator = person->get_component<platform::anim::Animator>();
                const auto* follower = person->get_component<platform::paths::PathFollower>();
                ASSERT_TRUE(animator && follower);
                EXPECT_FALSE(animator->enabled()) << "still until the cut-scene";
                EXPECT_FALSE(follower->enabled());
                EXPECT_GE(follower->path()->count(), 3u);
                if (g.waiting) {
                    EXPECT_NE(std::ranges::find(animator->bools, "pick"), animator->bools.end());
                }
            }
        }
        for (const char* name : {"/PickupPedestrian", "/DropoffPedestrian"}) {
            const auto& walker = tw.component<level::AgentTraffic>(stops(n) + name);
            ASSERT_TRUE(walker.path);
            EXPECT_EQ(walker.path->nodes.size(), 2u);
            EXPECT_NE(tw.at(stops(n) + name).get_component<level::playanimation>(), nullptr);
        }
    }
}

class PassengerCutScene : public PassengerPeople, public ::testing::WithParamInterface<int> {};

TEST_P(PassengerCutScene, TheWaitingBoardAtTheDoorUnderAFadeAndTheAlightingWalkAway) {
    const int n = GetParam();
    load(n);
    Object& queue = tw.at(stops(n) + "/PickupShelter/Passengers");
    ASSERT_EQ(walkers<level::passangerwalk>(queue).size(), 3u);
    park_bus_at(stops(n) + "/Pickup");
    auto& fade = tw.component<platform::ui::CanvasGroup>(kFade);
    float darkest = 0;
    bool everyone_boarded_first = false;
    for (int frame = 0; frame < 17 * 60; ++frame) {
        tw.step();
        if (tw.at(kFade).active_in_hierarchy()) darkest = std::max(darkest, fade.alpha());
        if (!queue.active_self()) break;
        everyone_boarded_first = walkers<level::passangerwalk>(queue).empty();
    }
    EXPECT_FALSE(queue.active_self()) << "boarding over";
    EXPECT_TRUE(everyone_boarded_first) << "each walked to the door and got on before the stop cleared up";
    tw.step_seconds(1.5);
    EXPECT_FLOAT_EQ(darkest, 1) << "the screen faded out";
    EXPECT_FALSE(tw.at(kFade).active_self()) << "and back in by itself";

    park_bus_at(stops(n) + "/Dropoff");
    Object& alighting = tw.at(stops(n) + "/DropoffShelter/Alighting");
    tw.step_seconds(2.0);
    ASSERT_TRUE(alighting.active_self());
    const auto people = walkers<level::dropwalk>(alighting);
    ASSERT_EQ(people.size(), 3u);
    const platform::Vec3 bus = tw.at("/Bus1").transform().position();
    std::vector<float> first;
    for (Object* p : people) first.push_back(platform::distance(p->transform().position(), bus));
    tw.step_seconds(7.0);
    for (std::size_t i = 0; i < people.size(); ++i) {
        EXPECT_TRUE(people[i]->get_component<platform::anim::Animator>()->enabled()) << "walking, animated";
        EXPECT_GT(platform::distance(people[i]->transform().position(), bus), first[i] + 4)
            << "away from the bus";
    }
}

// Offroad and city levels, the first cargo level among them, and the last level.
INSTANTIATE_TEST_SUITE_P(Levels, PassengerCutScene, ::testing::Values(1, 6, 13, 20));

TEST_F(PassengerPeople, ACargoLevelsBayHoldsTheBusWhileItsRoofCargoGoesOn) {
    load(6);
    const std::string bay = "/allLevels/L6/LoadingBay";
    tw.step_seconds(0.5);
    ASSERT_TRUE(tw.at(bay).active_self()) << "shown once the parcels have settled";
    EXPECT_FALSE(tw.at("/Bus1/UpperBox").active_self()) << "no cargo before loading";
    EXPECT_FALSE(tw.at("/Bus1/UpperBarrel").active_self());
    park_bus_at(bay);
    tw.at("/Bus1").transform().set_position(tw.at(bay).transform().position() + platform::Vec3{0, 1.4f, 0});
    auto& body = tw.component<platform::physics::RigidBody>("/Bus1");
    tw.step_seconds(2.0);
    EXPECT_TRUE(body.is_kinematic()) << "held";
    EXPECT_TRUE(tw.component<platform::anim::Animator>(bay + "/Gantry").enabled()) << "the hoist comes down";
    EXPECT_TRUE(tw.at("/Bus1/UpperBox").active_self());
    EXPECT_TRUE(tw.at("/Bus1/UpperBarrel").active_self());
    tw.step_seconds(3.0);
    EXPECT_FALSE(body.is_kinematic()) << "let go";
    EXPECT_FALSE(tw.at(bay).active_self()) << "the bay works once";
    EXPECT_TRUE(tw.at("/Bus1/UpperBox").active_self()) << "the cargo rides on";
}

}  // namespace
}  // namespace content_test
