#include "level/statics.hpp"

#include "level/levelndscript.hpp"
#include "level/managelevel.hpp"

namespace level {

void reset_statics() {
    levelndscript::totalenemy = 0;
}

}  // namespace level
