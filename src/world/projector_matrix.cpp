/*
 * Writes one matrix per name and projector pair into the shader globals. start must run first,
 * since UpdateMatrix returns while t is null.
 */
#include "world/projector_matrix.hpp"

#include <algorithm>

#include "platform/core/world.hpp"
#include "platform/render/render_settings.hpp"
#include "world/transform_matrices.hpp"

namespace world {

void ProjectorMatrix::start() {
    t = &object();
    if (UpdateOnStart) UpdateMatrix();
}

void ProjectorMatrix::update() {
    if (!UpdateOnStart) UpdateMatrix();
}

void ProjectorMatrix::UpdateMatrix() {
    platform::render::RenderSettings* render = world().services().render;
    if (!CanUpdate || !render || !t) return;
    const std::size_t pairs = std::min(GlobalMatrixNames.size(), ProjectiveTranforms.size());
    if (pairs == 0) return;
    // Names are looked up once; a list that grew later is looked up again.
    if (ids_.size() != GlobalMatrixNames.size()) {
        // Ids are rebuilt for all names, not just the paired ones, so ids_[i] keeps matching name
        // i.
        ids_.clear();
        for (const std::string& name : GlobalMatrixNames) ids_.push_back(render->globals.id(name));
    }
    const platform::Mat4 projected = local_to_world(t->transform());
    for (std::size_t i = 0; i < pairs; ++i) {
        const platform::Object* projector = ProjectiveTranforms[i].get();
        // An empty slot is skipped without shifting the later pairs, and its global is not
        // written.
        if (!projector) continue;
        // The right factor applies first: this object's local space to world, then world to the
        // projector's local space.
        render->globals.set_matrix(ids_[i], world_to_local(projector->transform()) * projected);
    }
}

}  // namespace world
