/*
 * Binds the type names used in scene files to the component classes of this namespace, filling the
 * registry the caller passes in. Each string repeats its class name letter for letter, so odd
 * spellings and capitals are part of the scene format too.
 */
#include "progress/register_types.hpp"

#include "progress/counter_screen.hpp"
#include "progress/game_manager.hpp"
#include "progress/home_handler.hpp"
#include "progress/hub_members.hpp"
#include "progress/level_key_screen.hpp"
#include "progress/level_manager.hpp"
#include "progress/level_select.hpp"
#include "progress/level_title.hpp"
#include "progress/menu_handler.hpp"
#include "progress/play_area_lock_manager.hpp"
#include "progress/quality_setting.hpp"
#include "progress/scene_manager.hpp"
#include "progress/timed_scene_change.hpp"
#include "progress/would_you_like_to_rate_us.hpp"

namespace progress {

// Scene data finds a type by the string, not by the class name. A class can be renamed if its
// string stays, but a changed string no longer matches scenes that use the old one.
void register_types(platform::TypeRegistry& registry) {
    registry.add<LevelTitle>("LevelTitle");
    registry.add<sceneManager>("sceneManager");
    registry.add<sceneManager1>("sceneManager1");
    registry.add<sceneManager2>("sceneManager2");
    registry.add<sceneManager3>("sceneManager3");
    registry.add<sceneManager4>("sceneManager4");
    registry.add<sceneManager5>("sceneManager5");
    registry.add<UiManager>("UiManager");
    registry.add<UiManager1>("UiManager1");
    registry.add<UiManager2>("UiManager2");
    registry.add<UiManager3>("UiManager3");
    registry.add<UiManager4>("UiManager4");
    registry.add<LOCKMANAGERSCRIPT>("LOCKMANAGERSCRIPT");
    registry.add<LOCKMANAGERSCRIPT1>("LOCKMANAGERSCRIPT1");
    registry.add<LOCKMANAGERSCRIPT2>("LOCKMANAGERSCRIPT2");
    // Only the four concrete members are listed. Their base PlayAreaLockManager cannot be built
    // without a row, and each member fixes its own through kRow, so each needs its own entry.
    registry.add<playarealockmanager>("playarealockmanager");
    registry.add<playarealockmanager1>("playarealockmanager1");
    registry.add<playarealockmanager2>("playarealockmanager2");
    registry.add<playarealockmanager3>("playarealockmanager3");
    registry.add<HomeHandler>("HomeHandler");
    registry.add<QualitySetting>("QualitySetting");
    registry.add<MenuHandler>("MenuHandler");
    registry.add<loading>("loading");
    // The triple "e" is in the string as well as the class, so both spellings must be kept in step
    // with the scenes.
    registry.add<loadscreeen>("loadscreeen");
    registry.add<GameManager>("GameManager");
    registry.add<wouldYouLikeToRateUS>("wouldYouLikeToRateUS");
    registry.add<LevelManager>("LevelManager");
    registry.add<LevelPosition>("LevelPosition");
    registry.add<LevelSelect>("LevelSelect");
    registry.add<ActiveDe>("ActiveDe");
}

}  // namespace progress
