#pragma once
// Registers every component type that scene files may name, from every subsystem.
#include "platform/core/random_seeds.hpp"
#include "platform/reflect/type_registry.hpp"

namespace app {
void register_all_types(platform::TypeRegistry& registry);
void reset_all_statics();
// Seeds the random engines that live in statics from the run's seeds (after reset_all_statics).
void seed_all_statics(const platform::RandomSeeds& seeds);
}  // namespace app
