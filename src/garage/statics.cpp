#include "garage/statics.hpp"

#include "garage/player_scroller.hpp"

namespace garage {

void reset_statics() {
    PlayerScroller::CarColor = {0, 0, 0, 0};
    PlayerScroller::Instance.reset();
}

}  // namespace garage
