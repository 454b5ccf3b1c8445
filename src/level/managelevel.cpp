#include "level/managelevel.hpp"
#include "platform/core/visibility.hpp"

#include <algorithm>
#include <array>

#include "progress/hub_members.hpp"
#include "progress/scene_manager.hpp"
#include "world/headlights.hpp"
#include "world/thunder_storm.hpp"

namespace level {

namespace {

constexpr std::array<int, 5> kPassengerNights = {2, 5, 6, 9, 12};
constexpr std::array<int, 4> kOffroadNights = {2, 5, 6, 9};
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

// current level, levels, operations, start wait, re-read by tag, lighting, night levels
const LevelSetupRow managelevel::kRow{
    &progress::sceneManager::level, 20, "level", 0.1f, false, Lighting::day_and_night, kPassengerNights};
const LevelSetupRow managelevel1::kRow{
    &progress::sceneManager1::levels, 36, "levels", 0.1f, true, Lighting::scene, {}};
const LevelSetupRow managelevel2::kRow{
    &progress::sceneManager2::levelss, 10, "levels", 0.01f, true, Lighting::day_and_night, kOffroadNights};
const LevelSetupRow managelevel3::kRow{
    &progress::sceneManager3::leveled, 10, "levels", 0.01f, false, Lighting::day, {}};
const LevelSetupRow managelevel4::kRow{
    &progress::sceneManager4::leveled, 36, "levels", 0.1f, true, Lighting::scene, {}};
const LevelSetupRow managelevel5::kRow{
    &progress::sceneManager5::levels, 15, "levels", 0.1f, true, Lighting::scene, {}};

void managelevel::after_vehicle_shown(int vehicle) {
    const auto v = static_cast<std::size_t>(vehicle - 1);
    set_all(PickCube[v], true);
    set_all(drop[v], true);
    // Vehicles 1 and 2 share stops and hide each other's sets; the others only show their own.
    if (vehicle <= 2) {
        const std::size_t other = vehicle == 1 ? 1 : 0;
        set_all(PickCube[other], false);
        set_all(drop[other], false);
    }
}

void managelevel::after_paint() {
    platform::show(LvlInstr, true);
}

void managelevel::before_level() {
    if (free) platform::show(allLevels, false);
}

void managelevel::after_lighting(int level) {
    if (level == 2) world::headlights::lightson = true;
}

void managelevel::Ok() {
    platform::show(LvlInstr, false);
}

void managelevel4::on_level_shown(int n) {
    if (contains(kRainLevels, n)) platform::show(Particale, true);
    // The level setup alone decides the snow: its own snow levels and the night storm's (the
    // storm script of this scene holds no snow object, so the two rules cannot undo each other).
    if (contains(kSnowLevels, n) || contains(world::thundermanager::kRow.snow_levels, n))
        platform::show(Snow, true);
}

}  // namespace level
