/*
 * Bakes the geometry in two passes over the same renderers: the first gives each material a slot,
 * the second adds the submeshes to those slots. A slot number is both the submesh index in the
 * builder and the material index on the new renderer, so the order of materials must not change in
 * between.
 */
#include "platform/render/static_batch.hpp"

#include <vector>

#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builder.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace platform::render {

void StaticBatch::start() {
    std::vector<MeshRenderer*> found;
    object().get_components_in_children(found);
    std::vector<MeshRenderer*> still;
    std::vector<Material*> materials;
    // Materials are told apart by pointer, so equal-looking copies get separate slots.
    auto slot_of = [&](Material* m) {
        for (std::size_t i = 0; i < materials.size(); ++i) {
            if (materials[i] == m) return i;
        }
        materials.push_back(m);
        return materials.size() - 1;
    };
    // First pass: which renderers join and which materials they need.
    for (MeshRenderer* r : found) {
        if (!r->visible() || r->has_instances()) continue;
        still.push_back(r);
        for (std::size_t s = 0; s < r->mesh()->submesh_count() && s < r->shared_materials().size(); ++s) {
            slot_of(r->shared_materials()[s]);
        }
    }
    if (still.empty()) return;
    const Transform& t = transform();
    const Vec3 scale = t.lossy_scale();
    // Undoes the object's translation, then rotation, then scale, so no scale axis may be zero.
    // Unrotated at x = 10 with scale 2, world x = 14 becomes (14 - 10) / 2 = 2.
    const Mat4 to_local = Mat4::scale({1 / scale.x, 1 / scale.y, 1 / scale.z}) *
                          Mat4::rotation(t.rotation().conjugate()) * Mat4::translation(-t.position());
    MeshBuilder builder(materials.size());
    for (MeshRenderer* r : still) {
        const Mat4 placement = to_local * r->world_matrix();
        const Mesh& mesh = *r->mesh();
        for (std::size_t s = 0; s < mesh.submesh_count() && s < r->shared_materials().size(); ++s) {
            builder.add(slot_of(r->shared_materials()[s]), mesh, mesh.submesh(s), placement);
        }
        r->set_enabled(false);
    }
    joined_ = still.size();
    // Added after the search, so the batch never joins itself.
    renderer_ = &object().add_component<MeshRenderer>();
    renderer_->set_mesh(std::make_shared<const Mesh>(builder.build(object().name() + " (batch)")));
    for (std::size_t i = 0; i < materials.size(); ++i) renderer_->set_shared_material(i, *materials[i]);
}

}  // namespace platform::render
