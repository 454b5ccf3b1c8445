/*
 * Writes start values into static members of five classes, which outlive the objects of a level;
 * no object is touched.
 */
#include "level/statics.hpp"

#include "level/drop.hpp"
#include "level/level_timer.hpp"
#include "level/levelndscript.hpp"
#include "level/managelevel.hpp"
#include "level/pickup.hpp"

namespace level {

void reset_statics() {
    levelndscript::totalenemy = 0;
    drop::drop1 = false;
    pickup::pick = false;
    managelevel::free = false;
    Timer::Instance = nullptr;
}

}  // namespace level
