#pragma once
// Wavefront OBJ files of one mesh, for the build tools: positions ("v"), texture coordinates
// ("vt"), normals ("vn") and faces ("f", any number of corners, fanned into triangles; indices
// as "v", "v/vt", "v//vn" or "v/vt/vn", negative ones counting from the end). Corners that use
// different texture coordinates or normals of one position become separate vertices.
// Everything else (objects, groups, materials, smoothing) is ignored.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/mesh.hpp"

namespace app {

// The mesh of the file, or nothing with the reason in `error` (a missing file, one that is not a
// regular file or is larger than 64 MiB, a bad line).
std::optional<platform::render::Mesh> read_obj(const std::filesystem::path& path, std::string& error);
// Writes positions, texture coordinates, normals and triangles; false when the file cannot be written.
bool write_obj(const std::filesystem::path& path, const platform::render::Mesh& mesh);

}  // namespace app
