/*
 * Feeds the builder the objects whose world boxes meet the decal's box, then lifts the collected
 * geometry and hands it to this object's own renderer. Build() must add, push and create in that
 * order, because CreateMesh() empties the shared buffers. The box test is only a coarse filter;
 * the builder does the exact clipping.
 */
#include "world/caustic_decal.hpp"

#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "world/caustic_decal_builder.hpp"

namespace world {

using platform::render::Bounds;
using platform::render::MeshRenderer;

namespace {

// The comparisons are inclusive, so boxes that only touch count as overlapping.
bool overlap(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The world box around the decal's unit cube.
Bounds box_of(const platform::Transform& t) {
    // Both bounds begin at a real corner; starting from zero would stretch the box to the world
    // origin.
    Bounds out{t.transform_point({-0.5f, -0.5f, -0.5f}), t.transform_point({-0.5f, -0.5f, -0.5f})};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the number choose the signs of x, y and z: corner 5 is (0.5, -0.5,
        // 0.5).
        const platform::Vec3 p = t.transform_point(
            {corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f});
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
    }
    return out;
}

bool on_layers(std::uint32_t mask, int layer) {
    // The range is tested first because shifting a 32-bit value by a negative amount, or by 32 or
    // more, is undefined.
    return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
}

}  // namespace

void CausticDecal::start() {
    if (!Build()) platform::log::info("caustic decal {}: nothing to cover", object().path());
}

bool CausticDecal::Build() {
    auto* own = object().get_component<MeshRenderer>();
    if (!own) return false;
    const Bounds box = box_of(transform());
    std::vector<MeshRenderer*> renderers;
    world().find_objects_of_type(renderers);
    for (const MeshRenderer* r : renderers) {
        // Skipping its own renderer keeps a repeated Build() from covering the decal's previous
        // mesh.
        if (r == own || !r->mesh() || !on_layers(affectedLayers, r->object().layer())) continue;
        if (overlap(box, r->world_bounds())) CausticDecalBuilder::BuildDecalForObject(*this, r->object());
    }
    CausticDecalBuilder::Push(pushDistance);
    auto mesh = CausticDecalBuilder::CreateMesh();
    // On failure the renderer keeps whatever mesh it had.
    if (!mesh) return false;
    own->set_mesh(std::move(mesh));
    return true;
}

}  // namespace world
