/*
 * Each gather() rebuilds the counts and batches from scratch, so they describe the world as it
 * stood at the last call. Visible mesh renderers give one draw per submesh that has a material;
 * these draws are then sorted and folded into batches. Lights, sprites and particle systems are
 * only counted. Batches hold plain material pointers, so they must not be read after such a
 * material is gone.
 */
#include "platform/render/render_stats.hpp"

#include <algorithm>
#include <functional>

#include "platform/core/world.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace platform::render {

void RenderStats::gather(const World& world) {
    renderers_.clear();
    light_list_.clear();
    sprite_list_.clear();
    system_list_.clear();
    drawn_.clear();
    batches_.clear();
    visible_renderers = draws = sprites = lights = particle_systems = particles = 0;

    world.find_objects_of_type(renderers_);
    for (const MeshRenderer* r : renderers_) {
        if (!r->visible()) continue;
        ++visible_renderers;
        // The mesh is used unchecked here, so visible() must be false for a renderer without one.
        const std::size_t submeshes = r->mesh()->submesh_count();
        for (std::size_t i = 0; i < submeshes; ++i) {
            if (const Material* m = r->drawn_material(i)) drawn_.push_back(m);
        }
    }
    draws = static_cast<int>(drawn_.size());
    // Sorting puts the draws of one material side by side; each run is a batch.
    std::sort(drawn_.begin(), drawn_.end(), std::less<>());
    for (const Material* m : drawn_) {
        // Sorted draws A, A, B become {A, 2} and {B, 1}.
        if (batches_.empty() || batches_.back().material != m) batches_.push_back({m, 0});
        ++batches_.back().draws;
    }

    world.find_objects_of_type(light_list_);
    lights = static_cast<int>(
        std::count_if(light_list_.begin(), light_list_.end(), [](const Light* l) { return l->shines(); }));
    world.find_objects_of_type(sprite_list_);
    sprites = static_cast<int>(std::count_if(sprite_list_.begin(), sprite_list_.end(),
                                             [](const SpriteRenderer* s) { return s->visible(); }));
    world.find_objects_of_type(system_list_);
    for (const ParticleSystem* p : system_list_) {
        if (!p->is_alive()) continue;
        ++particle_systems;
        particles += static_cast<int>(p->particle_count());
    }
}

int RenderStats::draws_with(std::string_view material_name) const {
    int n = 0;
    for (const MaterialBatch& b : batches_) {
        // Different materials can share a name, and each has its own batch, so the loop sums them.
        if (b.material->name == material_name) n += b.draws;
    }
    return n;
}

}  // namespace platform::render
