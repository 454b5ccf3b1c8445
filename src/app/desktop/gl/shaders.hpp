#pragma once
// The GLSL 3.30 core sources of the renderer's programs: lit meshes, the sky, world quads
// (particles and sprites). The UI's are in ui_shaders.hpp.
namespace app::desktop::gl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace app::desktop::gl
