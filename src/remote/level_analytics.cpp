#include "remote/level_analytics.hpp"

#include <string_view>

#include "platform/core/world.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/analytics_names.hpp"
#include "progress/hub_members.hpp"
#include "progress/scene_manager.hpp"

namespace remote {

namespace {

namespace names = platform::services::analytics_names;

struct LevelOfScene {
    std::int32_t level = 0;
    std::string_view name;
};

// The mode of the gameplay scene at this build index and its current level.
LevelOfScene level_of_scene(int build_index) {
    constexpr std::int32_t kLastOffroadPassengerLevel = 10;
    switch (build_index) {
        case 3: {
            const std::int32_t level = progress::sceneManager::level;
            return {level, level > kLastOffroadPassengerLevel ? "Challenging Mode" : "Offroad Passenger"};
        }
        case 4:
            return {progress::sceneManager1::levels, "City Parking"};
        case 5:
            return {progress::sceneManager4::leveled, "Night Parking"};
        case 6:
            return {progress::sceneManager2::levelss, "Offroad Parking"};
        case 7:
            return {progress::sceneManager3::leveled, "Multiplayer Parking"};
        default:
            return {};
    }
}

std::string_view event_of(LevelState state) {
    switch (state) {
        case LevelState::Complete:
            return names::kLevelUp;
        case LevelState::Fail:
            return names::kLevelEnd;
        case LevelState::Start:
        case LevelState::Undefined:
            break;
    }
    return names::kLevelStart;
}

}  // namespace

void Level_Analytics::SendEvent() {
    auto* analytics = world().services().analytics;
    if (!analytics) return;
    const LevelOfScene level = level_of_scene(world().active_scene_index());
    const platform::services::AnalyticsParameter parameters[] = {
        {names::kParamLevel, std::int64_t{level.level}},
        {names::kParamLevelName, level.name},
    };
    analytics->log_event(event_of(levelState), parameters);
}

}  // namespace remote
