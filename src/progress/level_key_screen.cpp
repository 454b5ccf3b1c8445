#include "progress/level_key_screen.hpp"

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"

namespace progress {

using platform::hide;
using platform::show;

void LevelKeyScreen::start() {
    auto& store = world().store();
    open_level(store, family_, 1);
    for (int level = 1; level <= family_.level_count; ++level) {
        if (!is_level_open(store, family_, level)) continue;
        const auto i = static_cast<std::size_t>(level - 1);
        if (i < LevelButton.size() && LevelButton[i]) LevelButton[i]->set_interactable(true);
        if (i < LockImage.size()) hide(LockImage[i]);
        if (i < FinishedTick.size() && is_level_finished(store, family_, level)) show(FinishedTick[i]);
    }
}

}  // namespace progress
