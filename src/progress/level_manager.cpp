#include "progress/level_manager.hpp"

#include "platform/core/world.hpp"
#include "progress/progress_keys.hpp"
#include "progress/scene_helpers.hpp"

namespace progress {

namespace {
constexpr int kPlacedLevels = 10;  // levels 11 and 12 of the picker have no placement
}

void LevelManager::pick(int level) {
    Levelnum = level;
    world().store().set_int(keys::Levels, level);
    show(Loading);
    world().load_scene("GamePlay");
}

void LevelManager::back() {
    world().load_scene("Home1");
}

const char* LevelPosition::marker_name(int level) {
    static constexpr const char* kNames[kPickerLevels] = {"Lvl1", "Lvl2", "Lvl3", "Lvl4",  "Lvl5",  "Lvl6",
                                                          "Lvl7", "Lvl8", "Lvl9", "Lvl10", "Lvl11", "Lvl12"};
    return kNames[level - 1];
}

const char* LevelPosition::root_name(int level) {
    static constexpr const char* kNames[kPickerLevels] = {"Level1", "Level2",  "Level3",  "Level4",
                                                          "Level5", "Level6",  "Level7",  "Level8",
                                                          "Level9", "Level10", "Level11", "Level12"};
    return kNames[level - 1];
}

void LevelPosition::Manage() {
    const std::int32_t k = world().store().get_int(keys::Levels);
    if (k < 1 || k > kPlacedLevels) return;
    const auto i = static_cast<std::size_t>(k - 1);
    show(Level[i]);
    const Object* marker = Lvl[i].get();
    if (Player && marker) {
        Player->transform().set_position_and_rotation(marker->transform().position(),
                                                      marker->transform().rotation());
    }
}

}  // namespace progress
