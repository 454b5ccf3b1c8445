#include "level/register_types.hpp"

#include "level/levelndscript.hpp"

namespace level {

void register_types(platform::TypeRegistry& registry) {
    registry.add<levelndscript>("levelndscript");
}

}  // namespace level
