#include "garage/change_car_color.hpp"

namespace garage {

// Inside each initializer the unqualified CheckColorSelection means the static of the class being
// defined, so rows that look alike point at four separate selections.
const LiveryRow ChangeCarColor::kRow{.selection = &CheckColorSelection, .livery_count = kPlainLivery};
const LiveryRow ChangeCarColor1::kRow{.selection = &CheckColorSelection, .livery_count = kFlagLiveries};
const LiveryRow ChangeCarColor2::kRow{.selection = &CheckColorSelection, .livery_count = kFlagLiveries};
const LiveryRow ChangeCarColor3::kRow{.selection = &CheckColorSelection, .livery_count = kFlagLiveries};

}  // namespace garage
