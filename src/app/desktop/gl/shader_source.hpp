#pragma once
// The renderer's GLSL is written once for OpenGL 3.3 core and OpenGL ES 3.0 / WebGL2: the
// sources carry no version line, and each target's prelude is put in front when a program is
// compiled (ES also needs default precisions, which desktop GLSL ignores).
#include <string>
#include <string_view>

namespace app::desktop::gl {

enum class GlslTarget { desktop, es };

std::string_view glsl_prelude(GlslTarget target);
// The prelude, then the source.
std::string shader_source(GlslTarget target, std::string_view body);
// `body` with "#define <name> <value>" in front: one source built as several programs, each
// keeping only its own branches (the prelude still goes first, at load).
std::string with_define(std::string_view name, int value, std::string_view body);

}  // namespace app::desktop::gl
