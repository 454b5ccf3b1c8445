#pragma once
// Registers the path component types under their class names, for scene files.
namespace platform {
class TypeRegistry;
}

namespace platform::paths {
void register_types(TypeRegistry& registry);
}
