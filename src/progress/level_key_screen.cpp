/*
 * Brings the level buttons, locks and ticks in line with the level keys in the store. The row
 * gives the mode, and the mode's own row gives the key family and the level count that bound the
 * loop.
 */
#include "progress/level_key_screen.hpp"

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "progress/modes.hpp"

namespace progress {

using platform::hide;
using platform::show;

const LevelKeyScreenRow UiManager::kRow{.mode = Mode::city_parking};
const LevelKeyScreenRow UiManager1::kRow{.mode = Mode::offroad_parking};
const LevelKeyScreenRow UiManager2::kRow{.mode = Mode::multiplayer_parking};
const LevelKeyScreenRow UiManager3::kRow{.mode = Mode::night_parking};
const LevelKeyScreenRow UiManager4::kRow{.mode = Mode::parking_challenge};

void LevelKeyScreen::start() {
    auto& store = world().store();
    const ModeRow& mode = mode_row(row_.mode);
    const LevelKeyFamily& keys = *mode.level_keys;
    // Must come before the loop, which then finds level 1 open even in a store with no progress
    // yet.
    open_level(store, keys, 1);
    for (int level = 1; level <= mode.level_count; ++level) {
        if (!is_level_open(store, keys, level)) continue;
        const auto i = static_cast<std::size_t>(level - 1);
        // The three lists are checked separately because the scene may fill each to a different
        // length.
        if (i < LevelButton.size() && LevelButton[i]) LevelButton[i]->set_interactable(true);
        if (i < LockImage.size()) hide(LockImage[i]);
        if (i < FinishedTick.size() && is_level_finished(store, keys, level)) show(FinishedTick[i]);
    }
}

}  // namespace progress
