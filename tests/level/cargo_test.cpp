// The cargo scripts on their events: a parcel blows up once on the first vehicle that hits it
// and goes away a second later, whatever hits it next; an oil drum catches fire only from a
// box; a gate's animator starts when the bus, or a part of it, drives into its trigger.
#include <gtest/gtest.h>

#include <vector>

#include "game_statics.hpp"
#include "level/animator_scripts.hpp"
#include "level/cargo.hpp"
#include "level/register_types.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/register_types.hpp"
#include "platform/core/world.hpp"
#include "platform/render/register_types.hpp"
#include "support/test_world.hpp"

namespace level {
namespace {

using platform::Contact;
using platform::test::TestWorld;

// The flame is active and the gate's animator disabled in the scene itself, so the drum's script
// has to put the flame out at the start. The explosion template carries the tag that its copies
// are counted by.
constexpr const char* kYard = R"({ "format": 1, "objects": [
  { "name": "Explosion", "tag": "Effect" },
  { "name": "Parcel", "position": [3, 0, 4], "components": [ { "type": "Package", "Explosion": "/Explosion" } ] },
  { "name": "Drum", "components": [ { "type": "fire", "Fire": "/Drum/Flame" } ], "children": [ { "name": "Flame" } ] },
  { "name": "Gate", "components": [ { "type": "Animator", "enabled": false }, { "type": "AnimatorScri" } ] } ] })";

class CargoTest : public ::testing::Test {
protected:
    // The types must be registered before the scene that names them is loaded. The load is checked
    // with EXPECT_TRUE because ASSERT_TRUE returns from the function, which a constructor does not
    // allow.
    CargoTest() {
        game::reset_statics();
        platform::anim::register_types(tw.registry());
        platform::render::register_types(tw.registry());
        register_types(tw.registry());
        EXPECT_TRUE(tw.load(kYard));
        tw.step();
    }
    ~CargoTest() override { game::reset_statics(); }
    // Copies keep the template's tag: two tagged objects mean one explosion.
    int explosions() {
        std::vector<platform::Object*> found;
        tw.world().find_all_with_tag("Effect", found);
        return static_cast<int>(found.size()) - 1;  // less the template
    }
    TestWorld tw;
};

TEST_F(CargoTest, AParcelBlowsUpOnceOnAVehicleAndGoesAway) {
    auto& parcel = tw.component<Package>("/Parcel");
    EXPECT_TRUE(parcel.Once);
    parcel.on_collision_enter(Contact{nullptr, "Untagged", 0});
    // Longer than the one second a hit parcel has left, so a removal wrongly started by the ground
    // would show: the parcel is used again below.
    tw.step_seconds(1.2);
    EXPECT_EQ(explosions(), 0) << "the ground is no vehicle";
    // Two hits with no frame between them: the parcel is still there for the second, and only the
    // cleared Once flag prevents another explosion.
    parcel.on_collision_enter(Contact{nullptr, "Player", 8});
    parcel.on_collision_enter(Contact{nullptr, "Player", 8});
    EXPECT_EQ(explosions(), 1) << "once";
    EXPECT_FALSE(parcel.Once);
    // The two waits enclose the removal: the parcel is still found after 0.9 s and is gone after
    // 1.1 s, when at() throws for the missing path.
    tw.step_seconds(0.9);
    EXPECT_NO_THROW(tw.at("/Parcel"));
    tw.step_seconds(0.2);
    EXPECT_THROW(tw.at("/Parcel"), std::logic_error) << "gone a second later";
}

TEST_F(CargoTest, TheDrumCatchesFireFromABoxOnly) {
    auto& drum = tw.component<fire>("/Drum");
    EXPECT_FALSE(tw.at("/Drum/Flame").active_self()) << "out at the start";
    // The vehicle comes before the box, while the flame is still out; afterwards a wrong reaction
    // could not be seen.
    drum.on_collision_enter(Contact{nullptr, "Player", 8});
    EXPECT_FALSE(tw.at("/Drum/Flame").active_self());
    drum.on_collision_enter(Contact{nullptr, "Box", 0});
    EXPECT_TRUE(tw.at("/Drum/Flame").active_self());
}

TEST_F(CargoTest, TheGateStartsForTheBusOrAPartOfIt) {
    struct Case {
        const char* tag;
        const char* body_tag;
        bool starts;
    };
    // The last case is a part tagged "Player" on a body tagged "bus", where the body's tag alone
    // has to start the gate.
    for (const Case c :
         {Case{"Traffic", "Traffic", false}, Case{"bus", "bus", true}, Case{"Player", "bus", true}}) {
        SCOPED_TRACE(c.tag);
        auto& animator = tw.component<platform::anim::Animator>("/Gate");
        // All cases share one gate, so it is switched off each time; otherwise the third would
        // pass on the animator the second had started.
        animator.set_enabled(false);
        Contact contact{nullptr, c.tag, 0};
        contact.other_body_tag = c.body_tag;
        tw.component<AnimatorScri>("/Gate").on_trigger_enter(contact);
        EXPECT_EQ(animator.enabled(), c.starts);
    }
}

}  // namespace
}  // namespace level
