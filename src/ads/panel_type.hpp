#pragma once
// PanelType: the five moments at which an interstitial may show, and the splash screen, which
// asks for none.
#include <cstdint>

#include "platform/reflect/field_traits.hpp"

namespace ads {

enum class PanelType : std::int32_t {
    Exit = 0,
    Fail = 1,
    Pause = 2,
    Complete = 3,
    Level_Loading = 4,
    Splash_Loading = 5
};

constexpr platform::EnumLimits enum_limits(PanelType) {
    return {0, 5};
}

}  // namespace ads
