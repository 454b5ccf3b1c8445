#pragma once
// Reward_OnRewardedVideo: what a rewarded video earns. Only Cash and Car grant something.
#include <cstdint>

#include "platform/reflect/field_traits.hpp"

namespace ads {

enum class Reward_OnRewardedVideo : std::int32_t {
    Cash = 0,
    Car = 1,
    Mode = 2,
    Level = 3,
    RewardDouble = 4,
    Dozen = 5,
    Bonus_Level = 6,
    Skip_Level = 7,
    Fuel = 8,
};

constexpr platform::EnumLimits enum_limits(Reward_OnRewardedVideo) {
    return {0, 8};
}

}  // namespace ads
