#pragma once
#include "platform/reflect/type_registry.hpp"

namespace progress {
// The progress and navigation component types that scene files may name.
void register_types(platform::TypeRegistry& registry);
}  // namespace progress
