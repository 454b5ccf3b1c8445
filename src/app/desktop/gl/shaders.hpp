#pragma once
// The GLSL 3.30 core sources of the renderer's programs: lit meshes, the sky, world quads
// (particles and sprites) and the UI.
namespace app::desktop::gl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace app::desktop::gl
