/*
 * Carries a level choice from the picker to the level scene through one integer in the store. The
 * picker only writes the number. In the level scene, start hides every layout object and arms a
 * flag, and update polls the store until it finds a usable level, then shows that layout, places
 * the bus and disarms the flag.
 */
#include "progress/level_select.hpp"

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "progress/progress_keys.hpp"

namespace progress {

using platform::hide;
using platform::show;

namespace {

struct StartPose {
    platform::Vec3 position;
    // For example, 373.9 faces the same way as 13.9.
    float heading;  // degrees about the vertical axis; values beyond 0..360 turn the same way
};

constexpr StartPose kStartPoses[kLayoutLevels] = {
    {{913, 25.36f, 645}, 213},
    {{892, 25.08f, 452}, 180},
    {{916, 24.89f, 137}, 180},
    {{710, 29.86f, 104}, 267},
    {{655, 25.92f, 321}, 373.9f},
    {{315, 38, 337}, 180},
    {{591, 43.14f, 314}, 375},
    {{389.7f, 47.9f, 469}, -119.3f},
    {{516, 55, 282}, 382},
    {{460, 66, 306}, 7},
    {{417.5f, 88.4f, 201}, 180},
    {{417.5f, 88.4f, 201}, 180},
    {{423.5f, 88.4f, -11.9f}, 180},
    {{459, 65.88f, -181}, 195},
    {{380, 63, -132}, 4.3f},
    {{532, 57, -133}, 194},
    {{344.75f, 51.22f, -127}, -1.5f},
    {{606, 44, -94.86f}, 189},
    {{657, 31, -2.41f}, 309},
    {{657, 31, -2.41f}, 309},
};

}  // namespace

// Stores the number unchecked; ActiveDe::update does the range check when it reads it.
void LevelSelect::pick(int level) {
    world().store().set_int(keys::Level, level);
}

void ActiveDe::start() {
    once = true;
    for (auto& o : Objects) hide(o);
    for (auto& c : Cylinders) hide(c);
}

void ActiveDe::update() {
    if (!once) return;
    const std::int32_t k = world().store().get_int(keys::Level);
    // Returning with once still set makes the next update read the store again.
    if (k < 1 || k > kLayoutLevels) return;
    const auto i = static_cast<std::size_t>(k - 1);
    show(Objects[i]);
    show(Cylinders[i]);
    if (Bus) {
        Bus->transform().set_position(kStartPoses[i].position);
        Bus->transform().set_rotation(platform::Quat::euler_degrees({0, kStartPoses[i].heading, 0}));
    }
    once = false;
}

}  // namespace progress
