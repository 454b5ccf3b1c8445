/*
 * Ties each animation component type to the string it is registered under; the string is written
 * out, so renaming a class does not change it.
 */
#include "platform/anim/register_types.hpp"

#include "platform/anim/animator.hpp"
#include "platform/anim/legacy_animation.hpp"
#include "platform/anim/walk_cycle.hpp"
#include "platform/reflect/type_registry.hpp"

namespace platform::anim {

void register_types(TypeRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.add<LegacyAnimation>("LegacyAnimation");
    registry.add<WalkCycle>("WalkCycle");
}

}  // namespace platform::anim
