#pragma once
// Registers every component type that scene files may name, from every subsystem.
#include "platform/reflect/type_registry.hpp"

namespace app {
void register_all_types(platform::TypeRegistry& registry);
void reset_all_statics();
}  // namespace app
