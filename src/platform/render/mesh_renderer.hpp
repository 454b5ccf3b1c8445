#pragma once
// MeshRenderer: draws a mesh at its object's placement with one material per submesh slot.
//   { "type": "MeshRenderer", "mesh": "box", "size": [2, 1, 4], "materials": ["BusBody", "Glass"] }
// "mesh" names a library mesh or a primitive ("box", "plane", "cylinder", "sphere", "capsule",
// generated at "size" with "segments", see MeshLibrary); "materials" name shared materials of
// the MaterialLibrary (none given: the one named "Default"). Both are looked up once, when the
// renderer is created.
//
// Materials follow the usual engine rule: shared_materials() are the library's materials, and a
// change to one reaches every renderer drawing it; materials() gives this renderer its own
// instances (copied once, on first call, named "<shared> (Instance)"), which it draws from then
// on and which nobody else sees. drawn_materials() is what the renderer actually draws.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace platform::render {

class MeshRenderer : public Component {
public:
    static constexpr std::string_view kDefaultMaterial = "Default";

    template <class V>
    void describe(V& v) {
        v.field("mesh", mesh_name_);
        v.field("size", size_);
        v.field("segments", segments_);
        v.field("materials", material_names_);
    }

    void on_create() override;

    const Mesh* mesh() const { return mesh_.get(); }
    // The library mesh or primitive it was given by name ("" when set in code).
    const std::string& mesh_name() const { return mesh_name_; }
    const std::shared_ptr<const Mesh>& shared_mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    // The size a primitive mesh was generated at (its extent in the object's own axes).
    const Vec3& size() const { return size_; }

    std::span<Material* const> shared_materials() const { return shared_; }
    Material* shared_material() const { return shared_.empty() ? nullptr : shared_.front(); }
    // Draws `material` in `slot` (one past the end adds a slot); drops this renderer's instance there.
    void set_shared_material(std::size_t slot, Material& material);

    // This renderer's own instances, made from the shared materials on first call.
    std::span<Material* const> materials();
    Material* material();
    bool has_instances() const { return !instances_.empty(); }

    std::span<const Material* const> drawn_materials() const { return drawn_; }
    // The material a submesh draws with; nullptr when the renderer has no slot for it.
    const Material* drawn_material(std::size_t submesh) const {
        return submesh < drawn_.size() ? drawn_[submesh] : nullptr;
    }

    // Enabled, on an active object, with a mesh and a material.
    bool visible() const { return active_and_enabled() && mesh_ && !drawn_.empty(); }
    Mat4 world_matrix() const;
    // Axis-aligned world box around the mesh as placed.
    Bounds world_bounds() const;

private:
    void refresh_drawn();

    std::string mesh_name_;
    Vec3 size_{1, 1, 1};
    int segments_ = 0;
    std::vector<std::string> material_names_;

    std::shared_ptr<const Mesh> mesh_;
    std::vector<Material*> shared_;
    std::vector<std::unique_ptr<Material>> instances_;  // empty until materials() is called
    std::vector<Material*> instance_view_;
    std::vector<const Material*> drawn_;
};

}  // namespace platform::render
