#pragma once
// Registers the audio component types with a registry.
namespace platform {
class TypeRegistry;
}

namespace platform::audio {
void register_types(TypeRegistry& registry);
}
