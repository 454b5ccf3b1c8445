#pragma once
// Registers the in-level controls' and world's script types under their class names.
namespace platform {
class TypeRegistry;
}

namespace world {
void register_types(platform::TypeRegistry& registry);
}
