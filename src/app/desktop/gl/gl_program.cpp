#include "app/desktop/gl/gl_program.hpp"

#include <string>

#include "app/desktop/gl/shader_source.hpp"
#include "platform/core/log.hpp"

namespace app::desktop::gl {

namespace {

GLuint compile(GLenum kind, const char* body, const char* name) {
    const GLuint shader = glCreateShader(kind);
    const std::string text = shader_source(gl_is_desktop() ? GlslTarget::desktop : GlslTarget::es, body);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    std::string message(1024, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    platform::log::error("shader {} ({}) does not compile: {}", name,
                         kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message.c_str());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const char* vertex, const char* fragment, const char* name) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name);
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            std::string message(1024, '\0');
            glGetProgramInfoLog(id_, static_cast<GLsizei>(message.size()), nullptr, message.data());
            platform::log::error("shader {} does not link: {}", name, message.c_str());
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace app::desktop::gl
