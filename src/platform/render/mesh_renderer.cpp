/*
 * Turns mesh and material names into pointers from the world's libraries and tracks what each slot
 * draws. shared_ points at the shared materials, instances_ owns the copies that materials() makes
 * on demand, and refresh_drawn combines them, an instance winning over the shared one. Any change
 * to either list must be followed by refresh_drawn, because drawn_ and instance_view_ hold plain
 * pointers taken from them.
 */
#include "platform/render/mesh_renderer.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_library.hpp"

namespace platform::render {

void MeshRenderer::on_create() {
    const Services& services = world().services();
    // A mesh that can't be found is only logged; the materials below are still set up.
    if (!mesh_name_.empty()) {
        if (!services.meshes) {
            log::error("object {}: MeshRenderer needs a mesh library in the world's services",
                       object().path());
        } else if (!(mesh_ = services.meshes->get(mesh_name_, size_, segments_))) {
            log::error("object {}: no mesh \"{}\"", object().path(), mesh_name_);
        }
    }
    if (!services.materials) {
        log::error("object {}: MeshRenderer needs a material library in the world's services",
                   object().path());
        return;
    }
    shared_.clear();
    if (material_names_.empty()) shared_.push_back(&services.materials->get(kDefaultMaterial));
    for (const std::string& name : material_names_) shared_.push_back(&services.materials->get(name));
    instances_.clear();
    refresh_drawn();
}

void MeshRenderer::set_shared_material(std::size_t slot, Material& material) {
    // A slot equal to the count appends; one beyond it would leave a gap and is ignored.
    if (slot > shared_.size()) return;
    if (slot == shared_.size()) {
        shared_.push_back(&material);
        // instances_ is either empty or as long as shared_, which lets refresh_drawn use one index
        // for both.
        if (!instances_.empty()) instances_.emplace_back();
    } else {
        shared_[slot] = &material;
        // Drops the slot's own copy so the new shared material is drawn; pointers to that copy end
        // here.
        if (!instances_.empty()) instances_[slot].reset();
    }
    refresh_drawn();
}

std::span<Material* const> MeshRenderer::materials() {
    instances_.resize(shared_.size());
    for (std::size_t i = 0; i < shared_.size(); ++i) {
        // An existing copy is kept, so changes made through an earlier call survive.
        if (instances_[i]) continue;
        instances_[i] = std::make_unique<Material>(*shared_[i]);
        instances_[i]->name += " (Instance)";
    }
    refresh_drawn();
    // Every slot has an instance by now, so the view's positions match the slots.
    return instance_view_;
}

Material* MeshRenderer::material() {
    auto own = materials();
    return own.empty() ? nullptr : own.front();
}

void MeshRenderer::refresh_drawn() {
    drawn_.assign(shared_.begin(), shared_.end());
    instance_view_.clear();
    for (std::size_t i = 0; i < instances_.size(); ++i) {
        if (!instances_[i]) continue;
        drawn_[i] = instances_[i].get();
        instance_view_.push_back(instances_[i].get());
    }
}

Mat4 MeshRenderer::world_matrix() const {
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation(), t.lossy_scale());
}

Bounds MeshRenderer::world_bounds() const {
    if (!mesh_) return {transform().position(), transform().position()};
    const Mat4 m = world_matrix();
    const Bounds& local = mesh_->bounds();
    Bounds out{m.transform_point(local.min), m.transform_point(local.min)};
    // Each bit of corner picks min or max on one axis: 5 (binary 101) takes max x, min y, max z.
    // All eight are needed, since a rotation can make any corner the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p =
            m.transform_point({corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                               corner & 4 ? local.max.z : local.min.z});
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
    }
    return out;
}

}  // namespace platform::render
