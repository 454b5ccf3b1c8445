#pragma once
// SceneLevels: the levels of the gameplay scene loaded in a world, as the scene lays them out:
// the roots of levels 1..n are the children "L1".."Ln" of the root object "allLevels", hidden
// until the game's level setup shows the one being played. Found once, when made: the roots
// belong to the scene, so a front end makes a new one after each scene load.
#include <optional>
#include <vector>

#include "app/level_content.hpp"

namespace platform {
class Object;
class World;
}  // namespace platform

namespace app {

class SceneLevels {
public:
    explicit SceneLevels(const platform::World& world);

    // The scene's levels are 1..count(); none in a scene without levels.
    int count() const { return static_cast<int>(roots_.size()); }
    // The root of level n; nullptr when n is not one of the scene's levels.
    platform::Object* root(int n) const;
    // The level whose root the level setup has shown (active itself, though a hidden
    // "allLevels" may hide it), 0 while none is.
    int shown() const;
    // Level n; nothing when n is not one of the scene's levels.
    std::optional<LevelContent> read(int n) const;

private:
    std::vector<platform::Object*> roots_;
};

}  // namespace app
