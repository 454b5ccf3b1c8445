#pragma once
// A test world with every progress, UI and remote type registered, statics reset before and
// after each test, and the game's build order (content/build.json) filled with empty scenes
// where a test does not give its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game_statics.hpp"
#include "platform/core/scene_list.hpp"
#include "platform/ui/register_types.hpp"
#include "progress/register_types.hpp"
#include "remote/register_types.hpp"
#include "support/test_world.hpp"

namespace progress::test {

using platform::test::TestWorld;

inline void reset_game_statics() {
    game::reset_statics();
}

// The scenes of the game's build list, in build order.
inline const platform::SceneList& game_build_list() {
    static const platform::SceneList list =
        platform::SceneList::load(std::filesystem::path(BUSGAME_CONTENT_DIR) / "build.json").value();
    return list;
}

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
        for (const platform::SceneEntry& entry : game_build_list().entries()) {
            auto it = scenes.find(entry.name);
            if (it != scenes.end()) {
                tw.add_scene(entry.name, it->second);
            } else if (!tw.world().scene_list().by_name(entry.name)) {
                tw.add_scene(entry.name, kEmptyScene);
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
