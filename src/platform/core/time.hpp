#pragma once
// Frame time as scripts see it. The runtime fills it at the start of every frame.
#include <cstdint>

namespace platform {

struct Time {
    double time = 0;       // game time in seconds; stands still while time_scale is 0
    double real_time = 0;  // seconds since the world started, unscaled
    // Seconds since the world started on the clock, frames not clamped: it includes the time the
    // app lay suspended, so deadlines measured in hours (an ad's expiry) hold across a suspension.
    double wall_time = 0;
    float delta_time = 0;           // scaled frame delta (the fixed step inside fixed_update)
    float unscaled_delta_time = 0;  // real frame delta, clamped to maximum_delta_time
    float time_scale = 1;           // 0 freezes game time, waits and physics
    // Something outside the game covers it (a full-screen network ad): game time, waits and
    // physics stand still as at time scale 0, the way a phone pauses an app under such an ad,
    // while time_scale stays as the scripts set it. Set by the system that covers the game.
    bool covered = false;
    float fixed_delta_time = 0.02f;          // length of one physics step in game time
    float maximum_delta_time = 1.0f / 3.0f;  // a longer frame is treated as this long
    double fixed_time = 0;                   // game time of the last fixed step
    std::uint64_t frame_count = 0;           // frames run so far
    bool in_fixed_step = false;
};

}  // namespace platform
