/*
 * Finds materials and renderers by a case-sensitive piece of their names. The two material
 * searches differ only in which list they pass to a common filter, and the renderer search walks
 * the object tree.
 */
#include "platform/render/render_lookup.hpp"

#include "platform/core/object.hpp"
#include "platform/core/tree_walk.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace platform::render {

namespace {

void append_containing(std::span<Material* const> materials, std::string_view text,
                       std::vector<Material*>& out) {
    for (Material* m : materials) {
        // An empty text matches every name. Entries are dereferenced unchecked, so the list must
        // hold no nulls.
        if (m->name.find(text) != std::string::npos) out.push_back(m);
    }
}

void collect_renderers(const Object& root, std::string_view text, std::vector<MeshRenderer*>& out) {
    walk_tree(root, [&](const Object& o) {
        // The text is tested against the object's name, and a match yields every MeshRenderer on
        // that object, so one object can add several.
        if (o.name().find(text) != std::string::npos) {
            for (const auto& c : o.components()) {
                if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) out.push_back(r);
            }
        }
        return true;
    });
}

}  // namespace

void find_materials_containing(MeshRenderer& renderer, std::string_view text, std::vector<Material*>& out) {
    append_containing(renderer.materials(), text, out);
}

void find_shared_materials_containing(const MeshRenderer& renderer, std::string_view text,
                                      std::vector<Material*>& out) {
    append_containing(renderer.shared_materials(), text, out);
}

void find_renderers_in_children(const Object& root, std::string_view text, std::vector<MeshRenderer*>& out) {
    collect_renderers(root, text, out);
}

}  // namespace platform::render
