#pragma once
// The GLSL sources of the UI program: textured and coloured screen-space quads whose fragment
// stage paints text from the font atlas, downloaded pictures and the procedural sprite looks
// (SpriteShape: boxes, icons, the speedometer dial and the rest) as signed distances in pixels.
namespace app::desktop::gl {

extern const char* const kUiVertex;
// Compiled once per UiShaderFamily, with "#define UI_FAMILY <family>" in front.
extern const char* const kUiFragment;

}  // namespace app::desktop::gl
