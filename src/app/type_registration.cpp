#include "app/type_registration.hpp"

#include "platform/ui/register_types.hpp"
#include "progress/statics.hpp"

namespace app {

void register_all_types(platform::TypeRegistry& registry) {
    platform::ui::register_types(registry);
}

void reset_all_statics() {
    progress::reset_statics();
}

}  // namespace app
