/*
 * These values are static and outlive the components that use them; the livery selections return
 * to 1, the first flag.
 */
#include "garage/statics.hpp"

#include "garage/change_car_color.hpp"
#include "garage/player_scroller.hpp"

namespace garage {

void reset_statics() {
    PlayerScroller::CarColor = {0, 0, 0, 0};
    PlayerScroller::Instance.reset();
    ChangeCarColor::CheckColorSelection = 1;
    ChangeCarColor1::CheckColorSelection = 1;
    ChangeCarColor2::CheckColorSelection = 1;
    ChangeCarColor3::CheckColorSelection = 1;
}

}  // namespace garage
