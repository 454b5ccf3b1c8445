// The renderer's GLSL is one text for desktop GL and GL ES: no source names a version, and each
// target's prelude (version line, and for ES the default precisions) comes first.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/gl/shader_source.hpp"
#include "app/desktop/gl/shaders.hpp"
#include "app/desktop/gl/ui_shaders.hpp"

namespace {

using namespace app::desktop::gl;

// The test below runs each entry through both targets, so a shader missing from this array goes
// unchecked.
const char* const kSources[] = {kMeshVertex,  kMeshFragment, kShadowVertex, kShadowFragment, kSkyVertex,
                                kSkyFragment, kQuadVertex,   kQuadFragment, kUiVertex,       kUiFragment};

TEST(ShaderSource, SourcesCarryNoVersionAndEachTargetPutsItsPreludeFirst) {
    for (const char* body : kSources) {
        const std::string text = body;
        EXPECT_EQ(text.find("#version"), std::string::npos) << text.substr(0, 80);
        const std::string desktop = shader_source(GlslTarget::desktop, body);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with test. GLSL wants the version line ahead of everything but comments and white
        // space.
        EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u);
        EXPECT_EQ(desktop.find("precision"), std::string::npos) << "desktop GLSL needs no precisions";
        const std::string es = shader_source(GlslTarget::es, body);
        EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
        EXPECT_NE(es.find("precision highp float;"), std::string::npos);
        EXPECT_NE(es.find("precision highp sampler2DShadow;"), std::string::npos);
        EXPECT_EQ(es.substr(es.size() - text.size()), text) << "the source follows the prelude whole";
        // The search starts at 1 to skip the version line already found at 0, so a hit would be a
        // second one.
        EXPECT_EQ(es.find("#version", 1), std::string::npos) << "one version line";
    }
}

// with_define puts its line in front of the body before shader_source adds the prelude, which
// keeps the version line first.
TEST(ShaderSource, AVariantsDefineComesAfterThePrelude) {
    const std::string source = shader_source(GlslTarget::es, with_define("SHADOWS", 1, "void main() {}\n"));
    EXPECT_EQ(source, std::string(glsl_prelude(GlslTarget::es)) + "#define SHADOWS 1\nvoid main() {}\n");
}

}  // namespace
