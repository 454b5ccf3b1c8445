/*
 * Chooses a level's snow and storm once in start(), then runs the lightning as an endless
 * sequence. Each pass of flashes() draws a cycle, darkens and relights the object through its
 * scale, and hands the same cycle to thunder(). In thundermanager1 that length becomes a distance
 * and a separate delayed sequence; thundermanager keeps the silent default.
 */
#include "world/thunder_storm.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "progress/modes.hpp"

namespace world {

const StormRow thundermanager1::kRow{
    .snow_levels = {1, 4, 11}, .storm_levels = {5, 6, 12}, .mode = progress::Mode::passenger};
const StormRow thundermanager::kRow{
    .snow_levels = {2, 3, 4}, .storm_levels = {5, 6, 7}, .mode = progress::Mode::night_parking};

namespace {
bool listed(const std::array<int, 3>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

ThunderStorm::Cycle ThunderStorm::draw() {
    // Both ends possible: the upper bound is the float just above kLongest, excluded.
    std::uniform_real_distribution<float> seconds(
        kShortest, std::nextafter(kLongest, std::numeric_limits<float>::max()));
    std::uniform_int_distribution<int> thunder(0, 1);
    const float d = seconds(random);
    // Rounding in the distribution can still yield the excluded bound, so the result is cut to
    // kLongest, which keeps strikes within kFarthestStrikeM.
    return {std::min(d, kLongest), thunder(random)};
}

void ThunderStorm::start() {
    prepare();
    const int level = *progress::mode_row(row_.mode).current_level;
    platform::show(Snow, listed(row_.snow_levels, level));
    if (listed(row_.storm_levels, level)) {
        object().set_active(true);
        platform::show(rain);
        set_flash(false);
        start_sequence(flashes());
    } else {
        object().set_active(false);
        platform::hide(rain);
    }
}

// A flash stays lit through the first wait of the next pass: if that pass draws 3 s, it is lit for
// 3 s, then dark for 3 s.
platform::Sequence ThunderStorm::flashes() {
    for (;;) {
        const Cycle cycle = draw();
        co_await platform::wait_for(cycle.seconds);
        set_flash(false);
        co_await platform::wait_for(cycle.seconds);
        set_flash(true);
        thunder(cycle);
    }
}

void ThunderStorm::set_flash(bool lit) {
    const float s = lit ? 1.0f : 0.0f;
    transform().set_local_scale({s, s, s});
}

void thundermanager1::prepare() {
    audio.reset(world().find_object_of_type<platform::audio::AudioSource>());
}

void thundermanager1::thunder(const Cycle& cycle) {
    if (!audio) return;
    // A cycle of 2.95 s gives far = 0.5, so 385 m and a delay of about 1.12 s.
    const float far = (cycle.seconds - kShortest) / (kLongest - kShortest);
    const float metres = kNearestStrikeM + far * (kFarthestStrikeM - kNearestStrikeM);
    // Each strike turns by the golden angle from the one before: round the sky, never repeating.
    const float bearing = 2.39996f * static_cast<float>(strikes_++);
    const platform::Vec3 strike =
        transform().position() + platform::Vec3{std::sin(bearing) * metres, 0, std::cos(bearing) * metres};
    start_sequence(rumble(cycle.thunder == 1 ? thunder2 : thundersound, strike, metres / kSpeedOfSound));
}

// Clip and strike are taken by value because the sequence outlives the call that starts it; audio
// is tested again after the delay.
platform::Sequence thundermanager1::rumble(std::string clip, platform::Vec3 strike, float delay) {
    co_await platform::wait_for(delay);
    if (audio) audio->play_at(clip, kThunderVolume, strike, kThunderReachM);
}

}  // namespace world
