/*
 * Switches the hub's mode panels and decides which mode buttons can be pressed. The base class
 * drives the start-up and carousel hooks, while the panel methods are operations that scenes can
 * call by name. Lock state is worked out from two sources joined by index: the tuning rows of
 * GameTunner and the progress saved in the store.
 */
#include "progress/scene_manager.hpp"

#include <fmt/format.h>

#include "garage/player_scroller.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "progress/modes.hpp"
#include "remote/game_tunner.hpp"

namespace progress {

using platform::hide;
using platform::show;

namespace {
// Counted from zero, so this is the fifth record. modeLocks and the tuner's rows both start with
// four, so the counter case applies only when both have been given a fifth.
constexpr std::size_t kCounterLockRecord = 4;  // the record that reads an integer counter
}  // namespace

void sceneManager::on_create() {
    ModeHubMember::on_create();
    // The most recently created member takes over Instance; there is no check for an earlier one.
    Instance.reset(this);
}

void sceneManager::before_start() {
    show(MoodPanel);
}

void sceneManager::after_start() {
    if (world().active_scene_name() == kHubScene) ModeLockCheck();
}

void sceneManager::on_next_to_second() {
    hide(vehicles[4]);
}

void sceneManager::on_vehicle_confirmed() {
    // The garage captures the colour of its vehicle on show when it is alive in this scene.
    if (auto* garage = garage::PlayerScroller::Instance.get()) garage->ColorGame(1, nullptr);
}

void sceneManager::ModeLockCheck() {
    const remote::GameTunner* tuner = remote::GameTunner::Instance.get();
    // Without a tuner the buttons and lock objects keep the state the scene gave them.
    if (!tuner) return;
    auto& store = world().store();
    // Stops at the shorter list, so a lock without a tuning row is left untouched.
    for (std::size_t i = 0; i < modeLocks.size() && i < tuner->modeData.size(); ++i) {
        const remote::ModeData& row = tuner->modeData[i];
        ModeLock& lock = modeLocks[i];
        if (lock.lock_Text) {
            lock.lock_Text->text =
                fmt::format("UNLOCKED AFTER COMPLETING {} LEVELS OF PREVIOUS MODE", row.modeUnlockLevels);
        }
        // A row marked unlocked opens the mode whatever the saved progress says.
        bool open = row.isModeUnlocked;
        if (!open && i == kCounterLockRecord) {
            // The counter holds the highest open level, one past the last completed. With
            // modeUnlockLevels 10, a saved 11 opens the mode and 10 does not.
            open = store.get_int(lock.lockCheck) > row.modeUnlockLevels;
        } else if (!open) {
            // Widened so that the largest remote value cannot overflow the level number.
            const std::int64_t level = std::int64_t{row.modeUnlockLevels} + 1;
            // Completing level n opens the key of n + 1, so 10 required levels with the prefix
            // "level" means testing "level11".
            open = store.get_string(lock.lockCheck + std::to_string(level)) == lock.lockCheck_MatchingString;
        }
        if (lock.modeButton) lock.modeButton->set_interactable(open);
        show(lock.lockObj, !open);
    }
}

// Each panel switch hides only the panel it is meant to be reached from, so calling one from
// elsewhere leaves the other panels showing.
void sceneManager::Passanger() {
    show(PassengerMood);
    hide(MoodPanel);
}
void sceneManager::Passanger1() {
    hide(PassengerMood);
    show(PassengerMood1);
}
void sceneManager::Passanger2() {
    hide(PassengerMood);
    show(PassangerMood2);
}
void sceneManager::ParkingMood1() {
    hide(MoodPanel);
    show(ParkingMoodSelection);
}
void sceneManager::CityParking() {
    hide(ParkingMoodSelection);
    show(CityParkingMood);
}
void sceneManager::NightParkingLevels() {
    hide(ParkingMoodSelection);
    show(NightParkingLevel);
}
void sceneManager::OffroadParking() {
    hide(ParkingMoodSelection);
    show(OffroadCarParkingMood);
}
void sceneManager::SkyTrackModeLevel() {
    hide(ParkingMoodSelection);
    show(SkyTrackLevels);
}
void sceneManager::MultiplayerParking() {
    hide(ParkingMoodSelection);
    show(MultiPlayerSelect);
}
void sceneManager::MultiPlayer() {
    hide(MultiPlayerSelect);
    show(MultiPlayerParkingMood);
}

}  // namespace progress
