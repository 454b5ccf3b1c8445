/*
 * Sends one analytics event for a level's start, completion or failure. The event name comes from
 * levelState, while the level number and name are looked up from the active scene when the event
 * is sent, so SendEvent has to run before the scene changes.
 */
#include "remote/level_analytics.hpp"

#include <string_view>

#include "platform/core/world.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/analytics_names.hpp"
#include "progress/modes.hpp"

namespace remote {

namespace {

namespace names = platform::services::analytics_names;

struct LevelOfScene {
    std::int32_t level = 0;
    std::string_view name;
};

// The mode of the gameplay scene being played and its current level, named by the mode's
// section that holds the level.
LevelOfScene level_of_scene(std::string_view scene) {
    const progress::ModeRow* mode = progress::mode_of_scene(scene);
    // A scene with no mode, or a mode not reported, gives level 0 and an empty name; SendEvent
    // still logs the event with those values.
    if (!mode || !mode->reported_to_analytics) return {};
    const std::int32_t level = *mode->current_level;
    return {level, progress::section_of(*mode, level).label};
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
    // Undefined ends up here together with Start, so a state left undefined is logged as a level
    // start.
    return names::kLevelStart;
}

}  // namespace

void Level_Analytics::SendEvent() {
    auto* analytics = world().services().analytics;
    if (!analytics) return;
    const LevelOfScene level = level_of_scene(world().active_scene_name());
    const platform::services::AnalyticsParameter parameters[] = {
        {names::kParamLevel, std::int64_t{level.level}},
        {names::kParamLevelName, level.name},
    };
    analytics->log_event(event_of(levelState), parameters);
}

}  // namespace remote
