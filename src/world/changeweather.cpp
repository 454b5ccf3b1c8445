/*
 * Stores the word in a static string, which outlives the scene change, and shows the overlay
 * before asking for the load.
 */
#include "world/changeweather.hpp"

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "progress/modes.hpp"

namespace world {

void changeweather::choose(const char* word) {
    weather = word;
    platform::show(loading);
    world().load_scene(progress::mode_row(progress::Mode::passenger).gameplay_scene);
}

}  // namespace world
