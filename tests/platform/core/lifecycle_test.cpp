// Order of lifecycle hooks: creation before any start, start before the first update,
// enable/disable with activity, destruction at the end of the frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/recorder.hpp"
#include "support/test_world.hpp"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Checks when the world calls each component hook, using Recorder components that write lines such
// as "A:update" to a shared journal. Tests build objects from scene text or in code, run frames
// with chosen lengths, and compare the journal's order or the count of one hook. Recorder finds
// the journal through a static pointer, so the fixture sets it before any object exists and clears
// it after the test. Many tests clear the journal once the setup is done, so that only the hooks
// under test remain.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::journal = &journal;
        tw.registry().add<Recorder>("Recorder");
    }
    // TearDown runs before the fixture's members are destroyed, so the pointer is already null
    // when the world goes away.
    void TearDown() override { Recorder::journal = nullptr; }

    // Lines of the journal for one hook, in order.
    std::vector<std::string> only(const std::string& hook) const {
        // Keeps the part before the colon: for the hook "update", the line "A:update" gives "A".
        std::vector<std::string> out;
        for (const auto& line : journal) {
            if (line.ends_with(":" + hook)) out.push_back(line.substr(0, line.find(':')));
        }
        return out;
    }
    std::ptrdiff_t position(const std::string& line) const {
        auto it = std::find(journal.begin(), journal.end(), line);
        return it == journal.end() ? -1 : it - journal.begin();
    }

    Journal journal;
    TestWorld tw;
};

// Objects are created in scene order, a parent before its children, each enabled right after its
// creation. In a frame every object finishes one phase before the next phase begins.
TEST_F(LifecycleTest, SceneLoadCreatesEveryObjectBeforeAnyStart) {
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "A", "components": [ { "type": "Recorder" } ] },
        { "name": "B", "components": [ { "type": "Recorder" } ],
          "children": [ { "name": "C", "components": [ { "type": "Recorder" } ] } ] } ] })"));
    EXPECT_THAT(journal, ElementsAre("A:create", "A:enable", "B:create", "B:enable", "C:create", "C:enable"));
    journal.clear();
    tw.step();
    // 1/60 s is less than one fixed step: no fixed_update in the first frame.
    EXPECT_THAT(journal, ElementsAre("A:start", "B:start", "C:start", "A:update", "B:update", "C:update",
                                     "A:late", "B:late", "C:late"));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    tw.world().create_object("A").add_component<Recorder>();
    // Set here so the sums below hold: 0.05 is two steps of 0.02 with 0.01 left over.
    tw.world().time().fixed_delta_time = 0.02f;
    tw.step(1, 0.05);  // two whole steps, 0.01 carried over
    EXPECT_EQ(only("fixed").size(), 2u);
    tw.step(1, 0.01);  // the carried 0.01 completes a third
    EXPECT_EQ(only("fixed").size(), 3u);
    tw.world().time().time_scale = 0;
    tw.step(10, 0.05);
    EXPECT_EQ(only("fixed").size(), 3u) << "no physics while the game is frozen";
    // Two frames before the freeze and ten during it make 12; a time scale of 0 stops fixed steps
    // but not frames.
    EXPECT_EQ(only("update").size(), 12u) << "update still runs every frame";
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    ASSERT_TRUE(tw.load(R"({ "format": 1, "objects": [
        { "name": "Panel", "active": false, "components": [ { "type": "Recorder" } ] } ] })"));
    tw.step(3);
    EXPECT_TRUE(journal.empty());
    // Creation and enabling happen inside this call, before any frame runs; start waits for the
    // next frame.
    tw.at("/Panel").set_active(true);
    EXPECT_THAT(journal, ElementsAre("Panel:create", "Panel:enable"));
    tw.step();
    EXPECT_THAT(only("start"), ElementsAre("Panel"));
    // Off and on again within one frame still runs disable and enable, but neither create nor
    // start a second time.
    tw.at("/Panel").set_active(false);
    tw.at("/Panel").set_active(true);
    tw.step();
    EXPECT_THAT(only("create"), ElementsAre("Panel"));
    EXPECT_THAT(only("start"), ElementsAre("Panel")) << "start runs once";
    EXPECT_THAT(only("disable"), ElementsAre("Panel"));
    EXPECT_THAT(only("enable"), ElementsAre("Panel", "Panel"));
}

// The child keeps its own active flag while its parent is off, so it comes back when the parent
// does, without being switched on itself.
TEST_F(LifecycleTest, DeactivatingAParentDisablesItsSubtree) {
    Object& parent = tw.world().create_object("P");
    Object& child = tw.world().create_object("C", &parent);
    child.add_component<Recorder>();
    tw.step();
    parent.set_active(false);
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());
    tw.step();
    EXPECT_THAT(only("update"), ElementsAre("C"));
    parent.set_active(true);
    tw.step();
    EXPECT_THAT(only("update"), ElementsAre("C", "C"));
    EXPECT_THAT(only("disable"), ElementsAre("C"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    Object& o = tw.world().create_object("A");
    auto& r = o.add_component<Recorder>();
    // Disabling does not undo creation, which happened when the component was added. Start is put
    // off until the first frame in which the component is enabled.
    r.set_enabled(false);
    tw.step(2);
    EXPECT_THAT(only("create"), ElementsAre("A"));
    EXPECT_TRUE(only("start").empty());
    EXPECT_TRUE(only("update").empty());
    r.set_enabled(true);
    tw.step();
    EXPECT_THAT(only("start"), ElementsAre("A"));
    EXPECT_THAT(only("update"), ElementsAre("A"));
}

// Enables another component from inside its own hooks.
class Enabler : public Component {
public:
    // The component to switch on; null means update does nothing.
    Recorder* other = nullptr;
    void update() override {
        if (other) other->set_enabled(true);
    }
};

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsBeforeItsFirstUpdate) {
    Object& o = tw.world().create_object("A");
    auto& r = o.add_component<Recorder>();
    r.set_enabled(false);
    tw.world().create_object("E").add_component<Enabler>().other = &r;
    // Adding A's component and disabling it have already written lines that are not under test.
    journal.clear();
    tw.step();
    // Enabled mid-update: it is not updated in that walk, but starts before late_update.
    EXPECT_THAT(journal, ElementsAre("A:enable", "A:start", "A:late"));
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrame) {
    Object& parent = tw.world().create_object("P");
    parent.add_component<Recorder>();
    tw.world().create_object("C", &parent).add_component<Recorder>();
    // A Ref turns false once its object is gone, which lets the test look after the destruction
    // without touching a dead object.
    Ref<Object> ref(&parent);
    tw.step();
    journal.clear();
    tw.world().destroy(parent);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    EXPECT_EQ(tw.world().find("P"), nullptr) << "but no longer found";
    // The first frame left about 0.0167 s over, and with 0.001 more the sum stays below a fixed
    // step of 0.02. The doomed objects still get update and late_update; then the whole subtree is
    // disabled before any of it is destroyed.
    tw.step(1, 0.001);  // not enough for a fixed step
    EXPECT_FALSE(ref);
    EXPECT_EQ(tw.world().object_count(), 0u);
    EXPECT_THAT(journal, ElementsAre("P:update", "C:update", "P:late", "C:late", "P:disable", "C:disable",
                                     "P:destroy", "C:destroy"));
}

TEST_F(LifecycleTest, DelayedDestructionRunsInGameTimeAndTheEarliestRequestWins) {
    Object& o = tw.world().create_object("A");
    Ref<Object> ref(&o);
    tw.world().destroy(o, 1.0f);
    // Half a second of game time, half of the delay asked for.
    tw.step(30);
    tw.world().destroy(o, 5.0f);  // later request: the first one stands
    tw.world().time().time_scale = 0;
    // Two seconds of frames that add no game time; counted, they would pass the 1 s limit.
    tw.step(120);
    EXPECT_TRUE(ref) << "frozen game time holds the removal";
    tw.world().time().time_scale = 1;
    // 30 + 29 frames are 0.983 s, just short of 1 s, and two more make 1.017 s. Going round the
    // exact 60th frame keeps rounding from deciding the result.
    tw.step(29);
    EXPECT_TRUE(ref);
    tw.step(2);
    EXPECT_FALSE(ref);
}

// The ten Quiet components must add nothing to the lists, so a component costs no call per frame
// for a hook it does not override.
TEST_F(LifecycleTest, ComponentsOnlyJoinTheDispatchListsOfHooksTheyOverride) {
    for (int i = 0; i < 10; ++i) tw.world().create_object("q").add_component<Quiet>();
    tw.world().create_object("r").add_component<Recorder>();
    const auto& lists = tw.world().dispatch_lists();
    EXPECT_EQ(lists.size(Hook::update), 1u);
    EXPECT_EQ(lists.size(Hook::fixed_update), 1u);
    EXPECT_EQ(lists.size(Hook::late_update), 1u);
}

TEST_F(LifecycleTest, ShutdownRunsDisableAndDestroyForEverything) {
    tw.world().create_object("A").add_component<Recorder>();
    tw.step();
    journal.clear();
    // Runs the closing hooks at once, with no further frame needed.
    tw.world().shutdown();
    EXPECT_THAT(journal, ElementsAre("A:disable", "A:destroy"));
}

}  // namespace
}  // namespace platform::test
