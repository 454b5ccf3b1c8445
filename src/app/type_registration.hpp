#pragma once
// Registers every component type that scene files may name, from every subsystem.
#include "platform/core/random_seeds.hpp"
#include "platform/reflect/type_registry.hpp"

namespace app {
void register_all_types(platform::TypeRegistry& registry);
}  // namespace app
