#pragma once
// BannerData: one banner a screen shows: its kind, and either a standard position or a custom
// one (the standard position still chooses the backdrop's anchor).
#include <cstdint>

#include "platform/core/math.hpp"
#include "platform/reflect/field_traits.hpp"
#include "platform/services/ad_screen.hpp"

namespace ads {

enum class TargetBanner : std::int32_t {
    smallBanner = 0,
    mediumBanner = 1,
    largeBanner = 2,
    adaptiveBanner = 3
};
constexpr platform::EnumLimits enum_limits(TargetBanner) {
    return {0, 3};
}

using BannerPosition = platform::services::AdPosition;

struct BannerData {
    TargetBanner targetBanner = TargetBanner::smallBanner;
    bool customAdPosition = false;
    platform::Vec2 position{};
    BannerPosition adPosition = BannerPosition::Top;

    template <class V>
    void describe(V& v) {
        v.field("targetBanner", targetBanner);
        v.field("customAdPosition", customAdPosition);
        v.field("position", position);
        v.field("adPosition", adPosition);
    }
};

}  // namespace ads
