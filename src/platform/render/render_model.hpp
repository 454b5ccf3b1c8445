#pragma once
// RenderModel: owns the render state of a running game: the scene-wide RenderSettings and the
// mesh and material libraries. The program (and the test world) keeps one for the world's life
// and installs it into the world's services, where components and scripts find it:
//   services().render -> RenderSettings, services().meshes -> MeshLibrary,
//   services().materials -> MaterialLibrary.
#include "platform/core/world.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/render_settings.hpp"

namespace platform::render {

class RenderModel {
public:
    void install(Services& services) {
        services.render = &settings;
        services.meshes = &meshes;
        services.materials = &materials;
    }

    RenderSettings settings;
    MeshLibrary meshes;
    MaterialLibrary materials;
};

}  // namespace platform::render
