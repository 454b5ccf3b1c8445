#pragma once
#include "platform/reflect/type_registry.hpp"

namespace ads {
// The advertising component types that scene files may name.
void register_types(platform::TypeRegistry& registry);
}  // namespace ads
