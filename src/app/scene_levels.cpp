/*
 * Collects the level roots once, in the constructor, and answers later queries from that list,
 * turning 1-based level numbers into 0-based indexes.
 */
#include "app/scene_levels.hpp"

#include <fmt/format.h>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"

namespace app {

// The search stops at the first missing name: with L1, L2 and L4 present, count() is 2.
SceneLevels::SceneLevels(const platform::World& world) {
    const platform::Object* all = world.find_path("/allLevels");
    if (!all) return;
    while (platform::Object* root = all->child(fmt::format("L{}", roots_.size() + 1))) roots_.push_back(root);
}

platform::Object* SceneLevels::root(int n) const {
    return n >= 1 && n <= count() ? roots_[static_cast<std::size_t>(n - 1)] : nullptr;
}

int SceneLevels::shown() const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i]->active_self()) return static_cast<int>(i + 1);
    }
    // 0 is free to mean "none" because levels start at 1.
    return 0;
}

std::optional<LevelContent> SceneLevels::read(int n) const {
    const platform::Object* level = root(n);
    if (!level) return std::nullopt;
    return LevelContent::read(*level, n);
}

}  // namespace app
