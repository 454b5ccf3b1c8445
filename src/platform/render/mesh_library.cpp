/*
 * Resolves a name to a shared mesh. get searches the named meshes first, then the primitive kinds,
 * then the model catalogue, whose result joins the named meshes. Primitives are cached separately
 * by kind, size and segment count. A mesh added under the name "box" therefore hides the
 * primitive.
 */
#include "platform/render/mesh_library.hpp"

#include <algorithm>
#include <array>

#include "platform/render/mesh_shapes.hpp"
#include "platform/render/models/model_catalog.hpp"

namespace platform::render {

namespace {

// The values index kKindNames and kDefaultSegments, so all three must keep one order; kNone is
// both the count and the answer for an unknown name.
enum Kind { kBox, kPlane, kCylinder, kSphere, kCapsule, kRoundedBox, kCone, kNone };
constexpr std::array<std::string_view, kNone> kKindNames = {"box",     "plane",       "cylinder", "sphere",
                                                            "capsule", "rounded_box", "cone"};
constexpr std::array<int, kNone> kDefaultSegments = {1, 1, 24, 24, 16, 2, 16};
// How round a rounded box's edges are: a share of its smallest extent, at most kMaxEdgeRadius.
constexpr float kEdgeShare = 0.15f, kMaxEdgeRadius = 0.3f;

int kind_of(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (kKindNames[i] == name) return static_cast<int>(i);
    }
    return kNone;
}

Mesh generate(int kind, const Vec3& s, int segments) {
    switch (kind) {
        case kBox:
            return make_box(s);
        case kPlane:
            return make_plane({s.x, s.z}, segments);
        case kCylinder:
            return make_cylinder(s.x * 0.5f, s.y, segments);
        case kSphere:
            // The second count follows from the first: the default 24 gives 24 and 12.
            return make_sphere(s.x * 0.5f, segments, segments / 2);
        case kRoundedBox:
            // A smallest extent of 1 gives a radius of 0.15; from 2 upwards the cap of 0.3 holds.
            return make_rounded_box(s, std::min(kMaxEdgeRadius, kEdgeShare * std::min({s.x, s.y, s.z})),
                                    segments);
        case kCone:
            return make_cone(s.x * 0.5f, 0, s.y, segments);
        default:
            return make_capsule(s.x * 0.5f, s.y, segments, segments / 4);
    }
}

}  // namespace

bool MeshLibrary::is_primitive(std::string_view name) {
    return kind_of(name) != kNone;
}

std::shared_ptr<const Mesh> MeshLibrary::get(std::string_view name, const Vec3& size, int segments) {
    if (auto named = find(name)) return named;
    const int kind = kind_of(name);
    if (kind == kNone) {
        auto model = models::build_model(name);
        if (!model) return nullptr;
        auto shared = std::make_shared<const Mesh>(std::move(*model));
        named_.emplace(std::string(name), shared);
        return shared;
    }
    // Settled before the key is built, so a cylinder asked for with 0 and one asked for with 24
    // share a mesh.
    if (segments <= 0) segments = kDefaultSegments[static_cast<std::size_t>(kind)];
    // Only the size components a shape uses take part in its key, so more renderers share.
    Key key{kind, size.x, size.y, size.z, segments};
    if (kind == kPlane) key.y = 0;
    if (kind == kCylinder || kind == kCapsule || kind == kCone) key.z = 0;
    if (kind == kSphere) key.y = key.z = 0;
    // make_box takes no segment count, so differing counts must not create separate entries.
    if (kind == kBox) key.segments = 0;
    auto& slot = generated_[key];
    if (!slot) slot = std::make_shared<const Mesh>(generate(kind, size, segments));
    return slot;
}

std::size_t MeshLibrary::release_unused() {
    // A count of 1 means the map's own pointer is the last one left.
    return std::erase_if(generated_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void MeshLibrary::add(std::string name, std::shared_ptr<const Mesh> mesh) {
    // Replacing changes only the map's pointer; holders of the previous mesh keep it alive and go
    // on using it.
    named_[std::move(name)] = std::move(mesh);
}

std::shared_ptr<const Mesh> MeshLibrary::find(std::string_view name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

}  // namespace platform::render
