#pragma once
// A test world with every progress, UI and remote type registered, statics reset before and
// after each test, and the game's build order filled with empty scenes where a test does not
// give its own.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game_statics.hpp"
#include "platform/ui/register_types.hpp"
#include "progress/register_types.hpp"
#include "remote/register_types.hpp"
#include "support/test_world.hpp"

namespace progress::test {

using platform::test::TestWorld;

inline void reset_game_statics() {
    game::reset_statics();
}

// The game's build order (indices 0..13).
inline const char* const kBuildOrder[] = {
    "startup",       "Home1",          "selection_scene", "scene 1",       "parkingmood",
    "parkingmood 2", "offroadparking", "parkingmood 1",   "parkingmood 3", "mainmenu",
    "busselection",  "GamePlay",       "main_menu",       "playarea 2"};

inline constexpr const char* kEmptyScene = R"({ "format": 1, "objects": [] })";

class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        reset_game_statics();
        platform::ui::register_types(tw.registry());
        progress::register_types(tw.registry());
        remote::register_types(tw.registry());
    }
    ~ProgressTest() override { reset_game_statics(); }

    // Fills the build list; `scenes` maps scene names to their JSON (others are empty, or keep
    // the text an earlier call gave them).
    void build_list(const std::map<std::string, std::string>& scenes) {
        for (const char* name : kBuildOrder) {
            auto it = scenes.find(name);
            if (it != scenes.end()) {
                tw.add_scene(name, it->second);
            } else if (!tw.world().scene_list().by_name(name)) {
                tw.add_scene(name, kEmptyScene);
            }
        }
    }
    // Loads a scene of the build list at once.
    void open(const std::string& name) {
        ASSERT_TRUE(tw.world().load_scene_now(*tw.world().scene_list().by_name(name))) << name;
    }
    bool active(const char* path) { return tw.at(path).active_self(); }

    TestWorld tw;
};

}  // namespace progress::test
