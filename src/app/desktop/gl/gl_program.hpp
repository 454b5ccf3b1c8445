#pragma once
// GlProgram: a linked GLSL program. Uniform locations are looked up once, when a renderer is
// made, and kept; a program that fails to compile logs the compiler's message and is empty.
#include "app/desktop/gl/gl_api.hpp"

namespace app::desktop::gl {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const char* vertex, const char* fragment, const char* name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace app::desktop::gl
