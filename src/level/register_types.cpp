#include "level/register_types.hpp"

#include "level/levelndscript.hpp"
#include "level/managelevel.hpp"

namespace level {

void register_types(platform::TypeRegistry& registry) {
    registry.add<levelndscript>("levelndscript");
    registry.add<managelevel>("managelevel");
    registry.add<managelevel1>("managelevel1");
    registry.add<managelevel2>("managelevel2");
    registry.add<managelevel3>("managelevel3");
    registry.add<managelevel4>("managelevel4");
    registry.add<managelevel5>("managelevel5");
}

}  // namespace level
