#pragma once
// MeshLibrary: the meshes renderers share, by name. Three kinds live here:
//  - named meshes that code adds once (imported or built models), found by their name;
//  - the built-in models (models/model_catalog.hpp: vehicles, people, street furniture), built
//    on first request at their own size and kept as named meshes from then on;
//  - primitives generated on first request: "box", "rounded_box", "plane", "cylinder", "cone",
//    "sphere", "capsule" at a size and segment count. Asking again with the same arguments
//    returns the same mesh.
// Sizes: box and rounded box = their extents (a rounded box's edge radius is 15 % of its
// smallest extent, at most 0.3); plane = size.x by size.z; cylinder, cone and capsule = diameter
// size.x, height size.y (a cone comes to a point at the top); sphere = diameter size.x.
// Segments 0 picks the shape's default.
// The library owns its meshes jointly with the renderers that use them (shared_ptr), so a mesh
// lives as long as anyone draws it. Look-ups happen when renderers are created, not per frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/core/name_index.hpp"
#include "platform/render/mesh.hpp"

namespace platform::render {

class MeshLibrary {
public:
    // A named mesh, else a built-in model, else a primitive of that kind; nullptr when none.
    std::shared_ptr<const Mesh> get(std::string_view name, const Vec3& size = {1, 1, 1}, int segments = 0);
    // Adds (or replaces) a named mesh.
    void add(std::string name, std::shared_ptr<const Mesh> mesh);
    std::shared_ptr<const Mesh> find(std::string_view name) const;
    static bool is_primitive(std::string_view name);
    std::size_t generated_count() const { return generated_.size(); }
    // Lets go of the generated primitives no renderer holds any more (they are made again when
    // asked for); returns how many. Named meshes stay: nothing could make them again.
    std::size_t release_unused();

private:
    struct Key {
        int kind;
        float x, y, z;
        int segments;
        bool operator<(const Key& o) const {
            return std::tie(kind, x, y, z, segments) < std::tie(o.kind, o.x, o.y, o.z, o.segments);
        }
    };

    std::map<Key, std::shared_ptr<const Mesh>> generated_;
    std::unordered_map<std::string, std::shared_ptr<const Mesh>, StringHash, std::equal_to<>> named_;
};

}  // namespace platform::render
