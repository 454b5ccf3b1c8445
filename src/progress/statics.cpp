/*
 * Clears the state that outlives a scene: current levels, mute flags, Instance references and the
 * level manager's number.
 */
#include "progress/statics.hpp"

#include "progress/hub_members.hpp"
#include "progress/level_key_screen.hpp"
#include "progress/level_manager.hpp"
#include "progress/modes.hpp"
#include "progress/scene_manager.hpp"

namespace progress {

void reset_statics() {
    // Writes through the table's pointers, so a mode added to kModes is covered here. The statics
    // below are outside the table and need a line each.
    for (const ModeRow& mode : kModes) *mode.current_level = 0;
    sceneManager::mute = false;
    sceneManager::Instance.reset();
    sceneManager1::mute = false;
    sceneManager1::Instance.reset();
    sceneManager2::mute = false;
    sceneManager2::Instance.reset();
    sceneManager3::mute = false;
    sceneManager3::Instance.reset();
    sceneManager4::mute = false;
    sceneManager4::Instance.reset();
    sceneManager5::mute = false;
    sceneManager5::Instance.reset();
    UiManager1::Instance.reset();
    LevelManager::Levelnum = 0;
}

}  // namespace progress
