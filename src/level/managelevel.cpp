/*
 * Holds the table rows that configure each level-setup member, and the extra steps two of them
 * hook into the shared setup. The base class keeps a reference to its row, and a row's night
 * levels are a span over the arrays below, so both need static lifetime. The passenger member's
 * hooks switch stop triggers, the instruction panel, the level content and the headlight flag; the
 * night-parking member's hook adds weather by level number.
 */
#include "level/managelevel.hpp"
#include "platform/core/visibility.hpp"

#include <algorithm>
#include <array>

#include "world/headlights.hpp"
#include "world/thunder_storm.hpp"

namespace level {

namespace {

constexpr std::array<int, 5> kPassengerNights = {2, 5, 6, 9, 12};
constexpr std::array<int, 4> kOffroadNights = {2, 5, 6, 9};
// This list and kSnowLevels share no level and together cover the even levels from 2 to 36: level
// 10 is in the snow list, level 12 in the rain list, and odd levels are in neither.
constexpr std::array<int, 9> kRainLevels = {2, 6, 12, 16, 20, 24, 28, 32, 36};
constexpr std::array<int, 9> kSnowLevels = {4, 8, 10, 14, 18, 22, 26, 30, 34};

using Lighting = LevelSetupRow::Lighting;

void set_all(const std::vector<Ref<Object>>& set, bool active) {
    for (const auto& o : set) platform::show(o, active);
}
bool contains(std::span<const int> levels, int n) {
    return std::find(levels.begin(), levels.end(), n) != levels.end();
}

}  // namespace

const LevelSetupRow managelevel::kRow{.mode = progress::Mode::passenger,
                                      .operation_prefix = "level",
                                      .start_wait = 0.1f,
                                      .reread_vehicle_by_tag = false,
                                      .lighting = Lighting::day_and_night,
                                      .night_levels = kPassengerNights};
const LevelSetupRow managelevel1::kRow{.mode = progress::Mode::city_parking,
                                       .operation_prefix = "levels",
                                       .start_wait = 0.1f,
                                       .reread_vehicle_by_tag = true,
                                       .lighting = Lighting::scene};
const LevelSetupRow managelevel2::kRow{.mode = progress::Mode::offroad_parking,
                                       .operation_prefix = "levels",
                                       .start_wait = 0.01f,
                                       .reread_vehicle_by_tag = true,
                                       .lighting = Lighting::day_and_night,
                                       .night_levels = kOffroadNights};
const LevelSetupRow managelevel3::kRow{.mode = progress::Mode::multiplayer_parking,
                                       .operation_prefix = "levels",
                                       .start_wait = 0.01f,
                                       .reread_vehicle_by_tag = false,
                                       .lighting = Lighting::day};
const LevelSetupRow managelevel4::kRow{.mode = progress::Mode::night_parking,
                                       .operation_prefix = "levels",
                                       .start_wait = 0.1f,
                                       .reread_vehicle_by_tag = true,
                                       .lighting = Lighting::scene};
const LevelSetupRow managelevel5::kRow{.mode = progress::Mode::parking_challenge,
                                       .operation_prefix = "levels",
                                       .start_wait = 0.1f,
                                       .reread_vehicle_by_tag = true,
                                       .lighting = Lighting::scene};

void managelevel::after_vehicle_shown(int vehicle) {
    // The vehicle number must lie in 1..6, as chosen_vehicle promises; 0 would wrap to a huge
    // index.
    const auto v = static_cast<std::size_t>(vehicle - 1);
    set_all(PickCube[v], true);
    set_all(drop[v], true);
    // Vehicles 1 and 2 share stops and hide each other's sets; the others only show their own.
    if (vehicle <= 2) {
        // Vehicle 2 shows the sets at index 1 and hides those at index 0. Hiding comes second, so
        // an object listed in both sets ends up hidden. Vehicle 5 shows index 4 and leaves the
        // other sets as they are.
        const std::size_t other = vehicle == 1 ? 1 : 0;
        set_all(PickCube[other], false);
        set_all(drop[other], false);
    }
}

void managelevel::after_paint() {
    platform::show(LvlInstr, true);
}

void managelevel::before_level() {
    // The flag is static, so it outlives this component and keeps its value until something
    // assigns it again.
    if (free) platform::show(allLevels, false);
}

void managelevel::after_lighting(int level) {
    if (level == 2) world::headlights::lightson = true;
}

// Hides the base class's empty Ok rather than overriding it, as that one is not virtual. The
// registered operation reaches this version because describe_setup binds &Self::Ok; a call through
// a LevelSetup pointer would not.
void managelevel::Ok() {
    platform::show(LvlInstr, false);
}

// Weather is only ever switched on here, so on a level in none of the lists both objects keep the
// state they already had.
void managelevel4::on_level_shown(int n) {
    if (contains(kRainLevels, n)) platform::show(Particale, true);
    // The level setup alone decides the snow: its own snow levels and the night storm's (the
    // storm script of this scene holds no snow object, so the two rules cannot undo each other).
    if (contains(kSnowLevels, n) || contains(world::thundermanager::kRow.snow_levels, n))
        platform::show(Snow, true);
}

}  // namespace level
