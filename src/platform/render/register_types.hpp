#pragma once
// Registers the render model's component types under their class names, for scene files.
namespace platform {
class TypeRegistry;
}

namespace platform::render {
void register_types(TypeRegistry& registry);
}
