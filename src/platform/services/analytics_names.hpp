#pragma once
// The analytics service's predefined event and parameter names, in the lower-case,
// underscore-separated form that analytics back ends commonly expect.
#include <string_view>

namespace platform::services::analytics_names {

inline constexpr std::string_view kSessionStart = "session_start";
inline constexpr std::string_view kLogin = "login";
inline constexpr std::string_view kPostScore = "post_score";
inline constexpr std::string_view kJoinGroup = "join_group";
inline constexpr std::string_view kLevelStart = "level_start";
inline constexpr std::string_view kLevelUp = "level_up";
inline constexpr std::string_view kLevelEnd = "level_end";

inline constexpr std::string_view kParamLevel = "level";
inline constexpr std::string_view kParamLevelName = "level_name";
inline constexpr std::string_view kParamScore = "score";
inline constexpr std::string_view kParamGroupId = "group_id";
inline constexpr std::string_view kParamCharacter = "character";

}  // namespace platform::services::analytics_names
