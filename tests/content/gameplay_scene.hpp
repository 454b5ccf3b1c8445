#pragma once
// The gameplay scenes as the content tests see them: each mode's scene, its level count and
// current-level static from the game's mode table, and a test world with the game's types that
// loads a scene of the build list the way the game does.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/type_registration.hpp"
#include "game_statics.hpp"
#include "platform/reflect/scene_loader.hpp"
#include "progress/modes.hpp"
#include "support/test_world.hpp"

namespace content_test {

// Bus1, the city bus: the size of the box the content checks drive the routes with.
constexpr float kBusHalfWidth = 1.25f, kBusHalfLength = 6.0f;

struct GameplayMode {
    std::string scene;
    int levels;
    std::int32_t* current_level;
    bool passenger;
    float count_in = 0;  // seconds of real time the game holds after START ENGINE (a race's start)
};

// Every mode of the game, in the mode table's order.
inline const std::vector<GameplayMode> kModes = [] {
    std::vector<GameplayMode> modes;
    for (const progress::ModeRow& row : progress::kModes) {
        const bool race = row.mode == progress::Mode::multiplayer_parking;
        modes.push_back({std::string(row.gameplay_scene), row.level_count, row.current_level,
                         row.mode == progress::Mode::passenger, race ? 3.0f : 0.0f});
    }
    return modes;
}();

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
