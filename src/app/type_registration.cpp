#include "app/type_registration.hpp"

#include "progress/statics.hpp"

namespace app {

void register_all_types(platform::TypeRegistry&) {}

void reset_all_statics() {
    progress::reset_statics();
}

}  // namespace app
