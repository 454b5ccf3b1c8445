/*
 * Enters the render components in the type registry, pairing each C++ class with the name scene
 * files use for it.
 */
#include "platform/render/register_types.hpp"

#include "platform/reflect/type_registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material_set.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings_component.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/static_batch.hpp"

namespace platform::render {

void register_types(TypeRegistry& registry) {
    // The string is what a scene's "type" has to match, so changing one breaks the scenes that use
    // it. A new render component needs its own line here.
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<StaticBatch>("StaticBatch");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Light>("Light");
    registry.add<Camera>("Camera");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<MaterialSet>("MaterialSet");
    registry.add<RenderSettingsComponent>("RenderSettingsComponent");
}

}  // namespace platform::render
