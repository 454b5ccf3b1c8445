#pragma once
// GlProgram: a linked GLSL program. The constructor hands both shaders and the link to the driver
// and returns without asking how they went, so that a driver that builds programs in the
// background (a browser's GPU process; in parallel where it offers KHR_parallel_shader_compile)
// builds all of a renderer's programs while the game goes on starting. link() waits for the
// result: a program that fails to compile or link logs the compiler's message and is empty.
// Uniform locations are looked up once, after link(), when a renderer is made, and kept.
#include "app/desktop/gl/gl_api.hpp"

namespace app::desktop::gl {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertex, const char* fragment, const char* name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Waits for the driver's build; true when the program linked. Later calls answer at once.
    bool link();
    bool valid() const { return linked_; }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
    GLuint vertex_ = 0, fragment_ = 0;  // kept until link() has read their logs
    const char* name_ = "";
    bool linked_ = false;
};

}  // namespace app::desktop::gl
