#pragma once
#include "platform/reflect/type_registry.hpp"

namespace remote {
// The remote-tuning component types that scene files may name.
void register_types(platform::TypeRegistry& registry);
}  // namespace remote
