#pragma once
// The six gameplay scenes as the content tests see them: each mode's scene, its level count
// and current-level static, and a test world with the game's types that loads a scene of the
// build list the way the game does.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/type_registration.hpp"
#include "game_statics.hpp"
#include "platform/reflect/scene_loader.hpp"
#include "progress/hub_members.hpp"
#include "progress/scene_manager.hpp"
#include "support/test_world.hpp"

namespace content_test {

// Bus1, the city bus: the size of the box the content checks drive the routes with.
constexpr float kBusHalfWidth = 1.25f, kBusHalfLength = 6.0f;

struct GameplayMode {
    const char* scene;
    int levels;
    std::int32_t* current_level;
    bool passenger;
    float count_in = 0;  // seconds of real time the game holds after START ENGINE (a race's start)
};

inline const GameplayMode kModes[] = {
    {"scene 1", 20, &progress::sceneManager::level, true},
    {"parkingmood", 36, &progress::sceneManager1::levels, false},
    {"parkingmood 2", 36, &progress::sceneManager4::leveled, false},
    {"offroadparking", 10, &progress::sceneManager2::levelss, false},
    {"parkingmood 1", 10, &progress::sceneManager3::leveled, false, 3.0f},
    {"parkingmood 3", 15, &progress::sceneManager5::levels, false},
};

inline void PrintTo(const GameplayMode& mode, std::ostream* os) {
    *os << mode.scene;
}

inline std::string test_name(const GameplayMode& mode) {
    std::string name = mode.scene;
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
}

// A test world with the game's types; load() builds a scene of the build list.
class GameplayWorld {
public:
    GameplayWorld() {
        game::reset_statics();
        app::register_all_types(tw.registry());
        tw.world().set_scene_builder(loader_.builder());
        if (auto list =
                platform::SceneList::load(std::filesystem::path(BUSGAME_CONTENT_DIR) / "build.json")) {
            tw.world().set_scene_list(std::move(*list));
        }
    }
    ~GameplayWorld() {
        tw.world().shutdown();
        game::reset_statics();
    }

    bool load(const std::string& scene) {
        const platform::SceneEntry* entry = tw.world().scene_list().by_name(scene);
        return entry && tw.world().load_scene_now(*entry);
    }

    platform::test::TestWorld tw;

private:
    platform::SceneLoader loader_{tw.registry()};
};

}  // namespace content_test
