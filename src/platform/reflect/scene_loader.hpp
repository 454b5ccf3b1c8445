#pragma once
// SceneLoader: builds the objects of a scene file. A scene file is JSON:
//
//   { "format": 1,
//     "objects": [
//       { "name": "Canvas", "tag": "UI", "layer": 5, "active": true, "persistent": false,
//         "position": [0, 0, 0], "euler": [0, 90, 0], "scale": [1, 1, 1],   // or "rotation": [x, y, z, w]
//         "components": [ { "type": "Text", "enabled": true, "text": "Hello" } ],
//         "children": [ ... ] } ] }
//
// Component fields are read through each type's describe; references name objects by absolute
// path ("/Canvas/Hint") or components by path and type ("/Home#GameManager"). Objects are built
// staged: if anything is wrong (unknown type or field, bad value, missing reference target,
// unknown operation) every problem is logged with file, object path and field, nothing of the
// scene stays in the world, and the build returns nothing.
//
// Hostile files are refused the same way: a file that is not a regular file (a FIFO, a device)
// or larger than kMaxFileBytes, text with a NUL byte, JSON nested deeper than the parser allows,
// and objects nested deeper than kMaxDepth levels of children.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/reflect/json_value.hpp"
#include "platform/reflect/type_registry.hpp"

namespace platform {

class SceneLoader {
public:
    static constexpr int kFormat = 1;
    // Deepest nesting of objects (a root is at depth 1).
    static constexpr std::size_t kMaxDepth = 256;
    // Largest scene file read; the largest shipped scene is under 1 MiB.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    explicit SceneLoader(const TypeRegistry& registry) : registry_(registry) {}

    std::optional<std::vector<Object*>> build_file(World& world, const std::filesystem::path& file) const;
    std::optional<std::vector<Object*>> build_text(World& world, std::string_view text,
                                                   std::string_view origin) const;
    // The world's scene builder: builds the file of a build-list entry.
    World::SceneBuilder builder() const;

private:
    const TypeRegistry& registry_;
    // Kept between loads: the parser's buffers are sized by the largest scene read so far.
    mutable JsonDocument document_;
};

}  // namespace platform
