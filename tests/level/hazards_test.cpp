// Road hazards react to the right visitors: the gate's boom to anything whose tag contains
// "Player", its signal to "Player" exactly, the explosive zone to a tag containing "bus", on the
// object itself or on the body it is a part of (the bus meets triggers with its "Player"
// chassis, a part of the body tagged "bus"), and goes off once. The gate's boom rises, stays up and falls
// again; its signal turns from red to green and stays where it stood when it leaves its parent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game_statics.hpp"
#include "level/hazards.hpp"
#include "level/register_types.hpp"
#include "platform/anim/legacy_animation.hpp"
#include "platform/anim/register_types.hpp"
#include "platform/audio/register_types.hpp"
#include "platform/physics/register_types.hpp"
#include "support/log_capture.hpp"
#include "support/test_world.hpp"

namespace level {
namespace {

using platform::test::TestWorld;

void register_all(TestWorld& tw) {
    platform::anim::register_types(tw.registry());
    platform::audio::register_types(tw.registry());
    platform::physics::register_types(tw.registry());
    register_types(tw.registry());
}

class HazardsTest : public ::testing::Test {
protected:
    HazardsTest() {
        game::reset_statics();
        register_all(tw);
    }
    ~HazardsTest() override { game::reset_statics(); }

    float boom_degrees() {
        const float w = std::min(1.0f, std::abs(tw.at("/Road/Gate/Boom").transform().local_rotation().w));
        return 2 * std::acos(w) * 57.29578f;
    }
    TestWorld tw;
};

// A gate as the levels have it: the boom rises in 2 s, stays up 10 s, falls in 2 s.
constexpr const char* kGate = R"({ "format": 1, "objects": [
  { "name": "Road", "children": [
    { "name": "Gate", "components": [ { "type": "LegacyAnimation", "play_automatically": false, "clip": "Raise",
        "clips": [ { "name": "Raise", "curves": [ { "path": "Boom", "rotation": [
          { "time": 0, "value": [0, 0, 0] }, { "time": 2, "value": [0, 0, -80] },
          { "time": 12, "value": [0, 0, -80] }, { "time": 14, "value": [0, 0, 0] } ] } ] } ] },
        { "type": "barrierUpDown" } ],
      "children": [ { "name": "Boom" } ] },
    { "name": "Signal", "position": [5, 0, 7], "components": [ { "type": "openbarrier", "red": "/Road/Signal/Red",
        "green": "/Road/Signal/Green" } ],
      "children": [ { "name": "Red" }, { "name": "Green", "active": false } ] } ] },
  { "name": "Zone", "components": [ { "type": "blast", "explosion": "/Zone/Fire", "gameOverPanel": "/Over" } ],
    "children": [ { "name": "Fire" } ] },
  { "name": "Over", "active": false },
  { "name": "Bus", "tag": "bus", "children": [ { "name": "Chassis", "tag": "Player" } ] } ] })";

TEST_F(HazardsTest, EachHazardReactsOnlyToItsVisitors) {
    struct Case {
        const char* hazard;  // "gate", "signal" or "blast"
        const char* tag;
        const char* body_tag;
        bool reacts;
    };
    const Case cases[] = {
        {"gate", "Player", "Player", true},
        {"gate", "Player2", "Player2", true},
        {"gate", "bus", "bus", false},
        {"signal", "Player", "Player", true},
        {"signal", "Player2", "Player2", false},
        {"blast", "bus", "bus", true},
        {"blast", "Playerbus", "Playerbus", true},
        {"blast", "Player", "bus", true},
        {"blast", "Traffic", "Traffic", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hazard) + " met by " + c.tag + " of " + c.body_tag);
        game::reset_statics();
        TestWorld tw;
        register_all(tw);
        ASSERT_TRUE(tw.load(kGate));
        tw.step();
        platform::Contact contact{&tw.at("/Bus/Chassis"), c.tag, 0};
        contact.other_body_tag = c.body_tag;
        const std::string hazard = c.hazard;
        if (hazard == "gate") {
            tw.at("/Road/Gate").get_component<barrierUpDown>()->on_trigger_enter(contact);
            EXPECT_EQ(tw.component<platform::anim::LegacyAnimation>("/Road/Gate").is_playing("Raise"),
                      c.reacts);
        } else if (hazard == "signal") {
            tw.component<openbarrier>("/Signal").on_trigger_enter(contact);
            EXPECT_EQ(tw.at("/Signal/Green").active_self(), c.reacts);
            EXPECT_EQ(tw.at("/Signal/Red").active_self(), !c.reacts);
        } else {
            platform::test::LogCapture log(platform::log::Level::info);
            tw.component<blast>("/Zone").on_trigger_enter(contact);
            tw.component<blast>("/Zone").on_trigger_enter(contact);  // another part of the same bus
            EXPECT_EQ(tw.at("/Zone/Fire").active_self(), c.reacts);
            EXPECT_EQ(log.count_containing("here"), c.reacts ? 1u : 0u) << "it goes off once";
            tw.step_seconds(3.1);
            EXPECT_EQ(tw.at("/Over").active_self(), c.reacts) << "the level is lost 3 s later";
        }
    }
}

TEST_F(HazardsTest, TheBoomRisesForTheBusStaysUpAndFallsAndTheSignalTurnsGreen) {
    ASSERT_TRUE(tw.load(kGate));
    tw.step();
    // The signal has left the road and stands where it stood.
    EXPECT_EQ(tw.at("/Signal").parent(), nullptr);
    EXPECT_EQ(tw.at("/Signal").transform().position(), (platform::Vec3{5, 0, 7}));
    EXPECT_TRUE(tw.at("/Signal/Red").active_self());
    EXPECT_FALSE(tw.at("/Signal/Green").active_self());
    EXPECT_LT(boom_degrees(), 1) << "down until the bus comes";

    const platform::Contact chassis{&tw.at("/Bus/Chassis"), "Player", 0};
    tw.component<barrierUpDown>("/Road/Gate").on_trigger_enter(chassis);
    tw.component<openbarrier>("/Signal").on_trigger_enter(chassis);
    EXPECT_TRUE(tw.at("/Signal/Green").active_self());
    EXPECT_FALSE(tw.at("/Signal/Red").active_self());
    struct Moment {
        double at;        // seconds since the bus arrived
        float low, high;  // the boom's angle, degrees
    };
    const Moment moments[] = {{1, 30, 50}, {2.1, 79, 81}, {11.5, 79, 81}, {13, 30, 50}, {15, 0, 1}};
    double now = 0;
    for (const Moment& m : moments) {
        tw.step_seconds(m.at - now);
        now = m.at;
        EXPECT_GE(boom_degrees(), m.low) << m.at << " s";
        EXPECT_LE(boom_degrees(), m.high) << m.at << " s";
    }
    EXPECT_TRUE(tw.at("/Signal/Green").active_self()) << "the signal stays green";
}

}  // namespace
}  // namespace level
