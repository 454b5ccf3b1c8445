#pragma once
#include "platform/reflect/type_registry.hpp"

namespace garage {
// The garage component types that scene files may name.
void register_types(platform::TypeRegistry& registry);
}  // namespace garage
