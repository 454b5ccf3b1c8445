#pragma once
// Look-ups scripts make once, at start, to find what they will recolour or hide later:
// the materials of a renderer whose names contain a text ("Jism" for the body paint), and the
// renderers under an object whose object names contain a text ("MainBody"). Results are
// appended to `out`; nothing is kept, so call them from start, not per frame.
#include <string_view>
#include <vector>

namespace platform {
class Object;
}

namespace platform::render {

class Material;
class MeshRenderer;

// This renderer's own instances (made if it has none yet) whose names contain `text`.
void find_materials_containing(MeshRenderer& renderer, std::string_view text, std::vector<Material*>& out);
// The shared materials of the renderer whose names contain `text`.
void find_shared_materials_containing(const MeshRenderer& renderer, std::string_view text,
                                      std::vector<Material*>& out);
// Renderers on `root` or below whose object names contain `text`, inactive objects included.
void find_renderers_in_children(const Object& root, std::string_view text, std::vector<MeshRenderer*>& out);

}  // namespace platform::render
