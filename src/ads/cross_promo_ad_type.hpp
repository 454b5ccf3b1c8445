#pragma once
// Cross_Promo_Ad_Type: the kinds of house-ad slot a picture of a promoted game fits. Sent as
// integers in the house-ad record's JSON form.
#include <cstdint>

#include "platform/reflect/field_traits.hpp"

namespace ads {

enum class Cross_Promo_Ad_Type : std::int32_t {
    Icon = 0,
    Leti_Reactangle = 1,  // wide rectangle
    Khari_Rectangle = 2,  // tall rectangle
    Banner = 3,
    InterAd = 4,  // full-screen interstitial
};

constexpr platform::EnumLimits enum_limits(Cross_Promo_Ad_Type) {
    return {0, 4};
}

}  // namespace ads
