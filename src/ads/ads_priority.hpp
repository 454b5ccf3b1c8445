#pragma once
// AdsPriority: the interstitial sources an ad hook tries, in the order of a priority array of
// the ad configuration record. Sent as integers in the record's JSON form.
#include <cstdint>

#include "platform/reflect/field_traits.hpp"

namespace ads {

enum class AdsPriority : std::int32_t {
    Prinet = 0,      // the primary ad network's interstitial
    Vidnet = 1,      // the secondary video network (video placement, else image placement)
    CrossPromo = 2,  // the house-ad interstitial
};

constexpr platform::EnumLimits enum_limits(AdsPriority) {
    return {0, 2};
}

}  // namespace ads
