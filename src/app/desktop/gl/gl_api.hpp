#pragma once
// The OpenGL entry points the renderer calls: OpenGL 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL2) in the browser. gl_is_desktop() says which GLSL prelude a program takes.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>

#include <cstring>
namespace app::desktop::gl {
inline bool gl_is_desktop() {
    return false;
}
// The context's extensions, as named in the GL registry ("GL_EXT_...").
inline bool gl_has_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* each = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (each && std::strcmp(each, name) == 0) return true;
    }
    return false;
}
}  // namespace app::desktop::gl
#else
#include <epoxy/gl.h>
namespace app::desktop::gl {
inline bool gl_is_desktop() {
    return epoxy_is_desktop_gl();
}
inline bool gl_has_extension(const char* name) {
    return epoxy_has_gl_extension(name);
}
}  // namespace app::desktop::gl
#endif
