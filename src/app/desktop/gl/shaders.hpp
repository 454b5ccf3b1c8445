#pragma once
// The GLSL sources of the renderer's programs: lit meshes, their shadow pass, the sky and world
// quads (particles and sprites); the UI's are in ui_shaders.hpp. Written once for GL 3.3 core
// and GLES 3.0: no version line (shader_source puts each target's in front), explicit float
// literals.
namespace app::desktop::gl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace app::desktop::gl
