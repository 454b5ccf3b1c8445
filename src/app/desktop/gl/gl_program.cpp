/*
 * Builds a GLSL program in two halves, so that the wait for the driver falls in link() and not in
 * the constructor. The constructor compiles, attaches and links without a single status query.
 * link() then asks for the result, logs a failure, and drops the shaders; a zero vertex_
 * afterwards marks the work as done. The name is kept as a bare pointer, so its text must outlive
 * the call to link().
 */
#include "app/desktop/gl/gl_program.hpp"

#include <string>

#include "app/desktop/gl/shader_source.hpp"
#include "platform/core/log.hpp"

namespace app::desktop::gl {

namespace {

GLuint start_compiling(GLenum kind, const char* body) {
    const GLuint shader = glCreateShader(kind);
    // glShaderSource copies the text, so this string may end with the function while the compile
    // goes on.
    const std::string text = shader_source(gl_is_desktop() ? GlslTarget::desktop : GlslTarget::es, body);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Logs why the shader did not compile; false then.
bool compiled(GLuint shader, GLenum kind, const char* name) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    std::string message(1024, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    // c_str() ends the message at its first zero byte, which leaves out the unused rest of the
    // 1024.
    platform::log::error("shader {} ({}) does not compile: {}", name,
                         kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message.c_str());
    return false;
}

}  // namespace

GlProgram::GlProgram(const char* vertex, const char* fragment, const char* name)
    : id_(glCreateProgram()),
      vertex_(start_compiling(GL_VERTEX_SHADER, vertex)),
      fragment_(start_compiling(GL_FRAGMENT_SHADER, fragment)),
      name_(name) {
    glAttachShader(id_, vertex_);
    glAttachShader(id_, fragment_);
    glLinkProgram(id_);
}

bool GlProgram::link() {
    if (!vertex_) return valid();
    GLint ok = 0;
    // This query makes the driver finish the build, and is where the waiting happens.
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The compilers' messages say more than the linker's, which only reports that one failed.
        if (compiled(vertex_, GL_VERTEX_SHADER, name_) && compiled(fragment_, GL_FRAGMENT_SHADER, name_)) {
            std::string message(1024, '\0');
            glGetProgramInfoLog(id_, static_cast<GLsizei>(message.size()), nullptr, message.data());
            platform::log::error("shader {} does not link: {}", name_, message.c_str());
        }
        glDeleteProgram(id_);
        // With id_ at zero valid() stays false, and the destructor has nothing left to delete.
        id_ = 0;
    }
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    linked_ = id_ != 0;
    return linked_;
}

GlProgram::~GlProgram() {
    // The shaders are still here only when link() was never called.
    if (vertex_) glDeleteShader(vertex_);
    if (fragment_) glDeleteShader(fragment_);
    if (id_) glDeleteProgram(id_);
}

}  // namespace app::desktop::gl
