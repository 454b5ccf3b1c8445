#pragma once
// Registers the animation component types under their class names, for scene files.
namespace platform {
class TypeRegistry;
}

namespace platform::anim {
void register_types(TypeRegistry& registry);
}
