/*
 * Builds the text handed to the GLSL compiler by joining strings: a target's version and precision
 * lines, optional defines, then the body.
 */
#include "app/desktop/gl/shader_source.hpp"

namespace app::desktop::gl {

std::string_view glsl_prelude(GlslTarget target) {
    if (target == GlslTarget::desktop) return "#version 330 core\n";
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

std::string shader_source(GlslTarget target, std::string_view body) {
    std::string source(glsl_prelude(target));
    source += body;
    return source;
}

// The result carries no version line; since #version must come first in GLSL, the prelude goes in
// front of this text.
std::string with_define(std::string_view name, int value, std::string_view body) {
    std::string source = "#define ";
    source += name;
    source += ' ';
    source += std::to_string(value);
    source += '\n';
    source += body;
    return source;
}

}  // namespace app::desktop::gl
