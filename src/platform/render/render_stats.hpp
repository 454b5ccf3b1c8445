#pragma once
// RenderStats: what a frame would draw, without drawing it. Headless runs and tests read the
// counts; the GL renderer uses the same walk and the batches (draws grouped by material) to bind
// each material once. gather() reuses its storage, so calling it every frame stops allocating
// once the scene's sizes are reached.
#include <span>
#include <string_view>
#include <vector>

namespace platform {
class World;
}

namespace platform::render {

class Material;
class MeshRenderer;
class Light;
class SpriteRenderer;
class ParticleSystem;

struct MaterialBatch {
    const Material* material = nullptr;
    int draws = 0;  // submesh draws that use the material
};

class RenderStats {
public:
    void gather(const World& world);

    int visible_renderers = 0;
    int draws = 0;  // submesh draws of the visible renderers
    int sprites = 0;
    int lights = 0;            // enabled lights with some intensity
    int particle_systems = 0;  // alive ones
    int particles = 0;

    // One batch per distinct drawn material, in no promised order.
    std::span<const MaterialBatch> batches() const { return batches_; }
    // Draws using materials of this name (instances carry their own names).
    int draws_with(std::string_view material_name) const;

private:
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> light_list_;
    std::vector<SpriteRenderer*> sprite_list_;
    std::vector<ParticleSystem*> system_list_;
    std::vector<const Material*> drawn_;
    std::vector<MaterialBatch> batches_;
};

}  // namespace platform::render
