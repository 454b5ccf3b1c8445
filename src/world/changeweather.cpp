#include "world/changeweather.hpp"

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"

namespace world {

void changeweather::choose(const char* word) {
    weather = word;
    platform::show(loading);
    world().load_scene(kScene);
}

}  // namespace world
