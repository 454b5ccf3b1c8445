// The hazards of every gameplay scene as loaded: every mode has gates, crossings or blast zones,
// later levels have more than early ones, and each is built to work: a gate's boom is animated
// by the clip its barrierUpDown plays and the route passes through its trigger and that of its
// signal (red at first, green hidden), people who cross walk a path and carry what animates
// them, and a bus keeping to the route never enters a blast zone, whose explosion is hidden
// until it goes off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/footprint.hpp"
#include "app/scene_levels.hpp"
#include "gameplay_scene.hpp"
#include "level/hazards.hpp"
#include "level/traffic.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/legacy_animation.hpp"
#include "platform/anim/walk_cycle.hpp"
#include "platform/core/object.hpp"
#include "platform/paths/traffic_agent.hpp"
#include "platform/physics/box_collider.hpp"

namespace content_test {
namespace {

using app::Footprint;
using platform::Object;
using platform::Vec3;

// Whether a bus-sized box moved along the route in half-metre steps ever meets the trigger.
bool route_meets(const std::vector<Vec3>& route, const Object& o) {
    const auto* box = o.get_component<platform::physics::BoxCollider>();
    if (!box || !box->is_trigger()) return false;
    const Footprint trigger = Footprint::of(*box);
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const Vec3 d = route[i + 1] - route[i];
        const float length = d.length();
        const float heading = std::atan2(d.x, d.z) * 57.2957795f;
        for (float s = 0; s <= length; s += 0.5f) {
            const Vec3 p = route[i] + d * (s / std::max(length, 1e-3f));
            if (Footprint::box({p.x, p.z}, heading, kBusHalfWidth, kBusHalfLength, p.y + 0.1f, p.y + 3.5f)
                    .overlaps(trigger))
                return true;
        }
    }
    return false;
}

// Whether the object is named `base` and a number ("Gate3").
bool named(const Object& o, const std::string& base) {
    const std::string_view name = o.name();
    return name.size() > base.size() && name.substr(0, base.size()) == base &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(base.size()), name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

class LevelHazardsTest : public ::testing::TestWithParam<GameplayMode> {
protected:
    void SetUp() override { ASSERT_TRUE(scene.load(GetParam().scene)) << GetParam().scene; }
    GameplayWorld scene;
};

TEST_P(LevelHazardsTest, EveryModeHasHazardsMoreInLaterLevelsEachBuiltToWork) {
    const app::SceneLevels scene_levels(scene.tw.world());
    const int levels = GetParam().levels;
    std::vector<int> counts;
    for (int n = 1; n <= levels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto level = scene_levels.read(n);
        ASSERT_TRUE(level);
        const Object* hazards = level->root->find("Hazards");
        int count = 0;
        for (const Object* h : hazards ? hazards->children() : std::vector<Object*>{}) {
            const Object& o = *h;
            if (named(o, "Gate")) {
                ++count;
                const auto* clip = o.get_component<platform::anim::LegacyAnimation>();
                ASSERT_TRUE(clip && o.get_component<level::barrierUpDown>()) << o.path();
                EXPECT_FALSE(clip->play_automatically) << o.path();
                const auto* raise =
                    const_cast<platform::anim::LegacyAnimation*>(clip)->clip(clip->default_clip);
                ASSERT_TRUE(raise && !raise->curves.empty()) << o.path();
                EXPECT_NE(o.find(raise->curves[0].path), nullptr) << o.path() << ": the clip moves its boom";
                EXPECT_TRUE(route_meets(level->route, o)) << o.path() << ": the bus reaches its trigger";
            } else if (named(o, "Signal")) {
                const auto* signal = o.get_component<level::openbarrier>();
                ASSERT_TRUE(signal && signal->red && signal->green) << o.path();
                EXPECT_TRUE(signal->red->active_self());
                EXPECT_FALSE(signal->green->active_self());
                EXPECT_TRUE(route_meets(level->route, o)) << o.path() << ": the bus reaches its trigger";
            } else if (named(o, "Crossing")) {
                ++count;
                int people = 0;
                for (const Object* p : o.children()) {
                    if (!p->compare_tag("Pedestrian")) continue;
                    ++people;
                    const auto* agent = p->get_component<platform::paths::TrafficAgent>();
                    ASSERT_TRUE(agent && agent->path()) << p->path();
                    EXPECT_FALSE(agent->wait_at.empty()) << p->path() << ": waits at the kerbs";
                    EXPECT_TRUE(p->get_component<level::PedestrianController>() &&
                                p->get_component<platform::anim::Animator>() &&
                                p->get_component<platform::anim::WalkCycle>())
                        << p->path();
                }
                EXPECT_GE(people, 1) << o.path();
            } else if (named(o, "Blast")) {
                ++count;
                const auto* zone = o.get_component<level::blast>();
                ASSERT_TRUE(zone && zone->explosion && zone->gameOverPanel) << o.path();
                EXPECT_FALSE(zone->explosion->active_self()) << o.path();
                EXPECT_FALSE(route_meets(level->route, o)) << o.path() << ": the route keeps clear of it";
            } else if (named(o, "Walker")) {
                EXPECT_NE(o.get_component<level::AgentTraffic>(), nullptr) << o.path();
            }
        }
        counts.push_back(count);
    }
    int first = 0, second = 0;
    for (int n = 0; n < levels; ++n) (n < levels / 2 ? first : second) += counts[static_cast<std::size_t>(n)];
    EXPECT_GT(first + second, 0) << "the mode has no hazards";
    EXPECT_GT(second, first) << "the later half of the levels has more hazards than the first";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, LevelHazardsTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return test_name(info.param); });

}  // namespace
}  // namespace content_test
