/*
 * Carries a level choice from one scene to the next through the store: pick() saves the number and
 * loads the play scene, where Manage() reads it back on start.
 */
#include "progress/level_manager.hpp"

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/reflect/numbered_names.hpp"
#include "progress/progress_keys.hpp"

namespace progress {

using platform::show;

namespace {
constexpr int kPlacedLevels = 10;  // levels 11 and 12 of the picker have no placement
}

void LevelManager::pick(int level) {
    Levelnum = level;
    // Saved before the load is requested, since the next scene learns the choice only from this
    // key.
    world().store().set_int(keys::Levels, level);
    show(Loading);
    world().load_scene("GamePlay");
}

void LevelManager::back() {
    world().load_scene("Home1");
}

const char* LevelPosition::marker_name(int level) {
    static const platform::NumberedNames names("Lvl", kPickerLevels);
    return names[level];
}

const char* LevelPosition::root_name(int level) {
    static const platform::NumberedNames names("Level", kPickerLevels);
    return names[level];
}

void LevelPosition::Manage() {
    const std::int32_t k = world().store().get_int(keys::Levels);
    // A level outside 1 to 10 leaves the scene as laid out: no root is shown and the vehicle is
    // not moved.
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
