#pragma once
#include "platform/reflect/type_registry.hpp"

namespace level {
// The level-runtime component types that scene files may name.
void register_types(platform::TypeRegistry& registry);
}  // namespace level
