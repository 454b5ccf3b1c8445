#include "world/statics.hpp"

#include "world/headlights.hpp"

namespace world {

void reset_statics() {
    headlights::lightson = false;
}

}  // namespace world
