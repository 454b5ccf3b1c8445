/*
 * Turns one DrawList into GL calls, pass by pass: shadow map, clear, opaque meshes, sky,
 * transparent meshes, then quads. link() has to succeed before draw() or warm_up(), since it fills
 * in the uniform locations both rely on. draw() picks one of the two lit programs for the frame
 * and leaves it in mesh_ and u_, which set_frame_uniforms() and draw_items() then write to. Each
 * pass assumes the GL state left by the one before it, so their order matters: depth writes,
 * culling and blending are switched by the begin and end helpers and put back by whoever changes
 * them midway.
 */
#include "app/desktop/gl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/desktop/gl/shader_source.hpp"
#include "app/desktop/gl/shaders.hpp"
#include "app/desktop/scene_light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"

namespace app::desktop::gl {

using platform::Mat4;
using platform::Vec3;
using namespace platform::render;

namespace {

constexpr float kFlashDecay = 5;  // per second: a lightning burst's light falls to a third in 0.2 s
constexpr std::string_view kWaves = "_Waves";  // a transparent material's ripple strength (water)
// The lit program's texture units: its material's picture, the sun's shadow map, the emission map.
constexpr GLint kPictureUnit = 0, kShadowUnit = 1, kEmissionUnit = 2;

// Column vectors: the view is applied first, then the projection, so this order of the factors
// matters.
Mat4 view_projection(const DrawList& list) {
    return list.view().projection * list.view().view;
}

// How grey the sky is: a sky colour without much hue (rain clouds), or rain or snow in view.
float overcast(const platform::Color& zenith, const FrameWeather& weather) {
    // The spread between the strongest and weakest channel, relative to the strongest, is tripled.
    // Zenith (0.5, 0.55, 0.6) gives 0.1 / 0.6 * 3 = 0.5, so grey is 0.5; (0.2, 0.4, 0.8) gives
    // 2.25, clamped to 1, so grey is 0. A black sky counts as clear, which also avoids dividing by
    // zero.
    const float top = std::fmax(zenith.r, std::fmax(zenith.g, zenith.b));
    const float bottom = std::fmin(zenith.r, std::fmin(zenith.g, zenith.b));
    const float grey = top > 0 ? 1 - std::clamp((top - bottom) / top * 3.0f, 0.0f, 1.0f) : 0.0f;
    // The strongest cause wins instead of adding up: full snow alone gives 0.7, full rain alone 1.
    return std::fmax(grey, std::fmax(weather.rain, weather.snow * 0.7f));
}

// SHADOWS is always defined, as 0 or 1, because the fragment source tests its value with #if.
std::string mesh_fragment(bool shadows) {
    return with_define("SHADOWS", shadows ? 1 : 0, kMeshFragment);
}

}  // namespace

// Creates the programs and the vertex state for quads; uniforms are not looked up until link(). A
// GL context must be current here and in the destructor.
SceneRenderer::SceneRenderer(const std::filesystem::path& texture_dir)
    : lit_programs_{{{GlProgram(kMeshVertex, mesh_fragment(false).c_str(), "mesh")},
                     {GlProgram(kMeshVertex, mesh_fragment(true).c_str(), "mesh with shadows")}}},
      shadow_(kShadowVertex, kShadowFragment, "shadow"),
      sky_(kSkyVertex, kSkyFragment, "sky"),
      quad_(kQuadVertex, kQuadFragment, "quad"),
      textures_(texture_dir) {
    // The sky's vertices come from gl_VertexID alone, but a core profile refuses to draw without a
    // vertex array bound, so an array with no attributes stands ready.
    glGenVertexArrays(1, &empty_vao_);
    glGenVertexArrays(1, &quad_vao_);
    glGenBuffers(1, &quad_corners_);
    glGenBuffers(1, &quad_instances_);
    glBindVertexArray(quad_vao_);
    // Two triangles covering -1..1 on both axes. The vertex shader scales them by each instance's
    // half axes, so a quad reaches one full half axis to either side of its centre.
    static const float kCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, quad_corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, quad_instances_);
    constexpr GLsizei stride = sizeof(QuadInstance);
    // The indices are the layout locations in kQuadVertex, and the sizes count floats. A changed
    // QuadInstance field needs its row here and its input in the shader changed together.
    const struct {
        GLuint index;
        GLint size;
        std::size_t offset;
    } kAttributes[] = {{1, 3, offsetof(QuadInstance, center)},
                       {2, 3, offsetof(QuadInstance, right)},
                       {3, 3, offsetof(QuadInstance, up)},
                       {4, 4, offsetof(QuadInstance, color)},
                       {5, 1, offsetof(QuadInstance, soft)}};
    for (const auto& a : kAttributes) {
        glEnableVertexAttribArray(a.index);
        // The attribute remembers the buffer bound at this moment, quad_instances_. draw_quads()
        // can therefore give that buffer new storage later without describing the attributes
        // again.
        glVertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(a.offset));
        // A divisor of 1 advances these once per instance, while the corner at location 0 advances
        // per vertex.
        glVertexAttribDivisor(a.index, 1);
    }
    glBindVertexArray(0);
    // Three blocks of kMaxLights vec4s, that is 12 floats per light: all positions, then all
    // directions, then all colours. Each block can be uploaded as one uniform array.
    light_data_.resize(DrawList::kMaxLights * 12);
}

// Does its work once: after a success, later calls return at once. On a failure no uniform is
// looked up, so the renderer must not draw.
bool SceneRenderer::link() {
    if (valid()) return true;
    bool ok = true;  // each program linked, so that every failure is logged
    // link() stands before && so that it still runs for the programs after a failed one.
    for (GlProgram* p : {&lit_programs_[0].program, &lit_programs_[1].program, &shadow_, &sky_, &quad_})
        ok = p->link() && ok;
    if (!ok) return false;
    for (MeshProgram& p : lit_programs_) {
        const auto m = [&](const char* name) { return p.program.uniform(name); };
        // Filled by position, so the names must stay in the order in which MeshUniforms declares
        // its fields; a swapped pair would compile and set the wrong uniform. The two programs are
        // looked up separately because locations can differ between them.
        p.u = {m("u_model"),
               m("u_view_projection"),
               m("u_color"),
               m("u_emission"),
               m("u_texture"),
               m("u_textured"),
               m("u_sky_ambient"),
               m("u_ground_ambient"),
               m("u_sun_direction"),
               m("u_sun_color"),
               m("u_light_count"),
               m("u_light_position"),
               m("u_light_direction"),
               m("u_light_color"),
               m("u_eye"),
               m("u_fog_mode"),
               m("u_fog"),
               m("u_fog_color"),
               m("u_shadow_matrix"),
               m("u_shadow_map"),
               m("u_shadow_texel"),
               m("u_wet"),
               m("u_waves"),
               m("u_time"),
               m("u_sky_color"),
               m("u_tiling"),
               m("u_uv_origin"),
               m("u_emission_map")};
    }
    // Positional as well: the order is that of SkyUniforms.
    const auto k = [&](const char* name) { return sky_.uniform(name); };
    sky_u_ = {k("u_forward"),  k("u_right"),         k("u_up"),        k("u_zenith"),
              k("u_rotation"), k("u_sun_direction"), k("u_sun_color"), k("u_overcast"),
              k("u_flash"),    k("u_fog"),           k("u_fog_color")};
    // Sampler units are stored in the program, so setting them once is enough. They all start at
    // unit 0, and GL rejects a draw in which a plain sampler and a shadow sampler share a unit.
    for (const MeshProgram& p : lit_programs_) {
        p.program.use();
        glUniform1i(p.u.texture, kPictureUnit);
        glUniform1i(p.u.shadow_map, kShadowUnit);
        glUniform1i(p.u.emission_map, kEmissionUnit);
    }
    shadow_model_ = shadow_.uniform("u_model");
    shadow_view_projection_ = shadow_.uniform("u_view_projection");
    quad_view_projection_ = quad_.uniform("u_view_projection");
    return true;
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &empty_vao_);
    glDeleteVertexArrays(1, &quad_vao_);
    glDeleteBuffers(1, &quad_corners_);
    glDeleteBuffers(1, &quad_instances_);
    release_shadow_map();
}

// Does nothing without a map. Zeroing the size makes the next begin_shadow_pass() build a new one,
// since it compares sizes.
void SceneRenderer::release_shadow_map() {
    if (!shadow_framebuffer_) return;
    glDeleteFramebuffers(1, &shadow_framebuffer_);
    glDeleteTextures(1, &shadow_texture_);
    shadow_framebuffer_ = shadow_texture_ = 0;
    shadow_size_ = 0;
}

// Replaces the current map with a square depth texture of this size and a framebuffer around it.
// The caller's draw framebuffer is put back at the end, but the new texture stays bound to
// whichever texture unit was active.
void SceneRenderer::make_shadow_map(int size) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    release_shadow_map();
    glGenTextures(1, &shadow_texture_);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a comparison sampler blends four depth tests: soft edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes lookups return the result of comparing depths, as sampler2DShadow needs: 1 where the
    // reference depth is less than or equal to the stored one (lit), 0 where something nearer the
    // sun covers it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_texture_, 0);
    // The framebuffer has depth but no colour attachment, so both its draw and read buffers are
    // set to none.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadow_size_ = size;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// Draws the casters with the shadow program and returns the number of draw calls. The viewport is
// left at the map's size, so draw() sets it back afterwards.
int SceneRenderer::draw_shadow_map(const DrawList& list) {
    const GLint target = begin_shadow_pass(list.shadow().map_size);
    glUniformMatrix4fv(shadow_view_projection_, 1, GL_FALSE, list.shadow().view_projection.m);
    int calls = 0;
    const Mesh* bound_mesh = nullptr;
    for (const DrawItem& d : list.shadow_casters()) {
        // Neighbouring items that share a mesh bind it once; a list sorted by mesh costs the
        // fewest binds.
        if (d.mesh != bound_mesh) {
            meshes_.bind(d.renderer->shared_mesh());
            bound_mesh = d.mesh;
        }
        glUniformMatrix4fv(shadow_model_, 1, GL_FALSE, d.model.m);
        // The last argument is a byte offset into the bound index buffer: a submesh whose first
        // index is 36 starts at byte 36 * 4 = 144.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(d.range.index_count), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(d.range.first_index) * sizeof(std::uint32_t)));
        ++calls;
    }
    end_shadow_pass(target);
    return calls;
}

// Rebuilds the map only when the wanted size changes, then binds and clears it and sets the
// depth-only state. The returned framebuffer must go to end_shadow_pass().
GLint SceneRenderer::begin_shadow_pass(int map_size) {
    if (map_size != shadow_size_) make_shadow_map(map_size);
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_framebuffer_);
    glViewport(0, 0, shadow_size_, shadow_size_);
    // A depth clear obeys the depth mask, which is still on here because end_passes() leaves it
    // on.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Back faces only: the sun-facing surfaces then never shadow themselves, and single-sided
    // ground leaves nothing in the map.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    shadow_.use();
    return target;
}

void SceneRenderer::end_shadow_pass(GLint target) {
    // begin_opaque_pass() turns culling on without choosing a side, so without this line the
    // meshes after a shadow pass would show their back faces.
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

void SceneRenderer::begin_opaque_pass() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Meshes wind clockwise seen from the front (the engine's left-handed frame).
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // end_passes() leaves blending on after the transparent pass, so each frame turns it off here.
    glDisable(GL_BLEND);
}

// Builds on the opaque pass: the depth test and culling stay on, so solid things hide what is
// behind them. Depth writes go off so that one transparent surface does not cut out another drawn
// after it.
void SceneRenderer::begin_transparent_pass() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

void SceneRenderer::end_passes() {
    // Needed beyond this frame: the next depth clear, of the shadow map or of the screen, would do
    // nothing while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Keeps flash_ for the frame from the value the weather shows. A flash of 1 appearing at time 10
// gives 1 at once, about 0.61 at 10.1 and 0.37 at 10.2, even if it is still shown.
void SceneRenderer::follow_flash(float shown, float time) {
    // The storm shows its lightning sheet for seconds at a time; the light it throws is a
    // burst at the moment it appears that dies away within a fraction of a second.
    if (shown > 0 && !flash_shown_) flash_started_ = time;
    flash_shown_ = shown > 0;
    flash_ = flash_shown_ ? shown * std::exp(-(time - flash_started_) * kFlashDecay) : 0.0f;
}

int SceneRenderer::draw(const DrawList& list, const RenderSettings* settings, int width, int height,
                        float time) {
    // Comes first because the ambient light and the sky both read flash_ later in this frame.
    follow_flash(list.weather().flash, time);
    int calls = 0;
    // Without a shadow view the viewport is left alone, so the caller must have set it to the
    // target's size.
    if (list.has_shadow()) {
        calls += draw_shadow_map(list);
        glViewport(0, 0, width, height);
    }
    const ViewSetup& view = list.view();
    // Any other clear mode keeps both the colour and the depth already in the framebuffer.
    if (view.clear == CameraClear::color || view.clear == CameraClear::skybox) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClear::depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    begin_opaque_pass();
    // The program index matches the order of the constructor's list: 1 was built with the shadow
    // lookups, 0 without them.
    const MeshProgram& lit = lit_programs_[list.has_shadow() ? 1 : 0];
    mesh_ = &lit.program;
    u_ = lit.u;
    mesh_->use();
    set_frame_uniforms(list, settings, time);
    calls += draw_items(list.opaque());
    // Null settings mean no sky, while the meshes are still lit, with default settings.
    if (list.draws_sky() && settings) calls += draw_sky(list, *settings);
    begin_transparent_pass();
    if (!list.transparent().empty()) {
        // The sky has switched programs by now. The frame uniforms set earlier are stored in the
        // lit program, so using it again is enough.
        mesh_->use();
        calls += draw_items(list.transparent());
    }
    calls += draw_quads(list.quads(), view_projection(list));
    end_passes();
    return calls;
}

// Goes through the same passes as draw() with an identity camera, so the triangle's coordinates
// are clip coordinates. Uniforms not set here keep whatever value the program holds.
void SceneRenderer::warm_up(int shadow_map_size, bool sky) {
    const bool shadows = shadow_map_size > 0;
    const Mat4 identity = Mat4::identity();
    // One triangle in every mesh's vertex layout, wound both ways so that every pass, whichever
    // faces it culls, draws it.
    auto triangle = std::make_shared<Mesh>();
    triangle->positions = {{-0.5f, -0.5f, 0.5f}, {0, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}};
    triangle->normals.assign(3, {0, 0, -1});
    triangle->uvs = {{0, 0}, {0.5f, 1}, {1, 0}};
    // The second triangle repeats the first with its last two corners swapped, which reverses the
    // winding; under culling exactly one of the pair is drawn.
    triangle->indices = {0, 1, 2, 0, 2, 1};
    triangle->mark_changed();
    const auto draw_triangle = [&] {
        meshes_.bind(triangle);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangle->indices.size()), GL_UNSIGNED_INT,
                       nullptr);
    };
    // Saved before the shadow pass changes it; unlike draw(), this method is not told the target's
    // size.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (shadows) {
        const GLint target = begin_shadow_pass(shadow_map_size);
        glUniformMatrix4fv(shadow_view_projection_, 1, GL_FALSE, identity.m);
        glUniformMatrix4fv(shadow_model_, 1, GL_FALSE, identity.m);
        draw_triangle();
        end_shadow_pass(target);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    } else if (!shadow_texture_) {
        make_shadow_map(1);
    }
    const MeshProgram& lit = lit_programs_[shadows ? 1 : 0];
    lit.program.use();
    glUniformMatrix4fv(lit.u.model, 1, GL_FALSE, identity.m);
    glUniformMatrix4fv(lit.u.view_projection, 1, GL_FALSE, identity.m);
    glUniform4f(lit.u.color, 1, 1, 1, 1);
    glUniform1i(lit.u.textured, 1);
    glUniform1f(lit.u.shadow_texel, shadows ? 1.0f / static_cast<float>(shadow_map_size) : 0.0f);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_texture_);
    glActiveTexture(GL_TEXTURE0 + kEmissionUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    glActiveTexture(GL_TEXTURE0 + kPictureUnit);
    begin_opaque_pass();
    // A loaded picture and plain white: materials sample both kinds.
    for (const GLuint picture : {textures_.stand_in(), textures_.white()}) {
        glBindTexture(GL_TEXTURE_2D, picture);
        draw_triangle();
    }
    if (sky) {
        sky_.use();
        draw_sky_triangle();
    }
    begin_transparent_pass();
    lit.program.use();
    draw_triangle();
    const QuadInstance quad{{0, 0, 0.5f}, {0.1f, 0, 0}, {0, 0.1f, 0}, {1, 1, 1, 0.5f}, 1};
    draw_quads({&quad, 1}, identity);
    end_passes();
    // Drops the last reference held here before the cache collects.
    triangle.reset();
    meshes_.collect();
}

// Sets what is the same for every mesh in the frame. It writes to the program in use through u_,
// so draw() must have chosen and bound the lit program and run follow_flash() first.
void SceneRenderer::set_frame_uniforms(const DrawList& list, const RenderSettings* settings, float time) {
    const Mat4 vp = view_projection(list);
    glUniformMatrix4fv(u_.view_projection, 1, GL_FALSE, vp.m);
    const Vec3& eye = list.view().position;
    glUniform3f(u_.eye, eye.x, eye.y, eye.z);
    glUniform1f(u_.time, time);
    const RenderSettings defaults;
    const RenderSettings& s = settings ? *settings : defaults;
    const FrameWeather& weather = list.weather();
    const LightItem* sun = list.sun();
    // Without a sun its colour is black and its direction straight down, so the shader needs no
    // special case.
    const SceneLight light = scene_light(s, sun ? sun->color : platform::Color{0, 0, 0, 1}, flash_);
    glUniform3f(u_.sky_ambient, light.sky.r, light.sky.g, light.sky.b);
    glUniform3f(u_.ground_ambient, light.ground.r, light.ground.g, light.ground.b);
    glUniform1f(u_.wet, weather.rain);
    const platform::Color mirrored = s.skybox ? s.skybox->color : s.fog_color;
    glUniform3f(u_.sky_color, mirrored.r, mirrored.g, mirrored.b);
    // Unit 1 is kShadowUnit. It is chosen before make_shadow_map() may run, since that binds the
    // new texture to the active unit; unit 0 is active again afterwards.
    glActiveTexture(GL_TEXTURE1);
    if (list.has_shadow()) {
        glBindTexture(GL_TEXTURE_2D, shadow_texture_);
        glUniformMatrix4fv(u_.shadow_matrix, 1, GL_FALSE, list.shadow().texture_matrix.m);
        glUniform1f(u_.shadow_texel, list.shadow().depth_per_texel);
    } else {
        // The sampler still needs a depth texture bound; a shadow texel of 0 skips the lookups.
        if (!shadow_texture_) make_shadow_map(1);
        glBindTexture(GL_TEXTURE_2D, shadow_texture_);
        glUniform1f(u_.shadow_texel, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    const Vec3 sun_dir = sun ? sun->direction : Vec3{0, -1, 0};
    glUniform3f(u_.sun_direction, sun_dir.x, sun_dir.y, sun_dir.z);
    glUniform3f(u_.sun_color, light.sun.r, light.sun.g, light.sun.b);
    const auto lights = list.lights();
    // Light i fills slot i of each block in light_data_. The list must hold no more than
    // kMaxLights, or the blocks would run into each other and past the end.
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const LightItem& l = lights[i];
        float* p = &light_data_[i * 4];
        float* d = &light_data_[(DrawList::kMaxLights + i) * 4];
        float* c = &light_data_[(2 * DrawList::kMaxLights + i) * 4];
        p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z,
        p[3] = l.type == LightType::directional ? 0 : 1;
        d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z, d[3] = l.cos_half_angle;
        // The shader divides the distance by the range, so the range is kept above zero.
        c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b, c[3] = std::fmax(l.range, 0.01f);
    }
    const auto count = static_cast<GLsizei>(lights.size());
    glUniform1i(u_.light_count, count);
    if (count > 0) {
        glUniform4fv(u_.light_position, count, &light_data_[0]);
        glUniform4fv(u_.light_direction, count, &light_data_[DrawList::kMaxLights * 4]);
        glUniform4fv(u_.light_color, count, &light_data_[2 * DrawList::kMaxLights * 4]);
    }
    int fog_mode = 0;
    // 0 is kept for no fog, so the enum's values move up by one.
    if (s.fog) fog_mode = 1 + static_cast<int>(s.fog_mode);
    glUniform1i(u_.fog_mode, fog_mode);
    glUniform3f(u_.fog, s.fog_density, s.fog_start, s.fog_end);
    glUniform3f(u_.fog_color, s.fog_color.r, s.fog_color.g, s.fog_color.b);
}

// Shared by the opaque and transparent passes. It draws in the order given and skips a material or
// mesh already set by the item before. Nothing is remembered between calls, because other passes
// bind their own state in between.
int SceneRenderer::draw_items(std::span<const DrawItem> items) {
    int calls = 0;
    const Material* bound = nullptr;
    const Mesh* bound_mesh = nullptr;
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& d : items) {
        if (d.material != bound) {
            const Material& m = *d.material;
            glUniform4f(u_.color, m.color.r, m.color.g, m.color.b, m.color.a);
            // With emission switched off the colour is black, so whatever the emission map holds
            // adds nothing.
            const platform::Color e = m.emission_enabled ? m.emission_color : platform::Color{0, 0, 0, 0};
            glUniform3f(u_.emission, e.r, e.g, e.b);
            glUniform1i(u_.textured, m.texture.empty() ? 0 : 1);
            // Untextured, unit 0 gets white: whatever it held last (the shadow map, a depth texture
            // that compares, once it was made there) would make WebGL refuse the draw.
            glBindTexture(GL_TEXTURE_2D, m.texture.empty() ? textures_.white() : textures_.get(m.texture));
            // Only a transparent material can ripple, because a value above 0 makes the shader
            // treat the surface as water and change its alpha.
            glUniform1f(u_.waves, m.transparent() ? m.get_float(kWaves) : 0.0f);
            glUniform1f(u_.tiling, m.tiling);
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D,
                          m.emission_map.empty() ? textures_.white() : textures_.get(m.emission_map));
            // Back to unit 0, where the next material's picture is bound.
            glActiveTexture(GL_TEXTURE0);
            bound = d.material;
        }
        if (d.mesh != bound_mesh) {
            meshes_.bind(d.renderer->shared_mesh());
            // The lowest corner in the mesh's own space; tiled textures are measured from it, so
            // it changes with the mesh and not with the material.
            const Vec3& corner = d.mesh->bounds().min;
            glUniform3f(u_.uv_origin, corner.x, corner.y, corner.z);
            bound_mesh = d.mesh;
        }
        glUniformMatrix4fv(u_.model, 1, GL_FALSE, d.model.m);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(d.range.index_count), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(d.range.first_index) * sizeof(std::uint32_t)));
        ++calls;
    }
    return calls;
}

// Needs settings.skybox to be set; draw() asks the list's draws_sky() before coming here.
int SceneRenderer::draw_sky(const DrawList& list, const RenderSettings& settings) {
    const Mat4& v = list.view().view;
    const Mat4& p = list.view().projection;
    // Rows of the view's rotation are the camera axes in the world; the projection's scale
    // factors give the view's half extents at unit distance.
    const float sx = p.m[0] != 0 ? 1 / p.m[0] : 1, sy = p.m[5] != 0 ? 1 / p.m[5] : 1;
    sky_.use();
    glUniform3f(sky_u_.forward, v.m[2], v.m[6], v.m[10]);
    glUniform3f(sky_u_.right, v.m[0] * sx, v.m[4] * sx, v.m[8] * sx);
    glUniform3f(sky_u_.up, v.m[1] * sy, v.m[5] * sy, v.m[9] * sy);
    const platform::Color& zenith = settings.skybox->color;
    glUniform3f(sky_u_.zenith, zenith.r, zenith.g, zenith.b);
    glUniform1f(sky_u_.rotation, settings.sky_rotation() * 3.14159265f / 180.0f);
    const LightItem* sun = list.sun();
    const Vec3 sun_dir = sun ? sun->direction : Vec3{0, -1, 0};
    glUniform3f(sky_u_.sun_direction, sun_dir.x, sun_dir.y, sun_dir.z);
    // The flash is left out of this light because the sky shader adds it from its own uniform.
    const SceneLight light = scene_light(settings, sun ? sun->color : platform::Color{0, 0, 0, 1}, 0);
    glUniform3f(sky_u_.sun_color, light.sun.r, light.sun.g, light.sun.b);
    const FrameWeather& weather = list.weather();
    glUniform1f(sky_u_.overcast, overcast(zenith, weather));
    glUniform1f(sky_u_.flash, flash_);
    glUniform1i(sky_u_.fog, settings.fog ? 1 : 0);
    glUniform3f(sky_u_.fog_color, settings.fog_color.r, settings.fog_color.g, settings.fog_color.b);
    return draw_sky_triangle();
}

// Shared by draw_sky() and warm_up(); the caller has the sky program in use. Culling and depth
// writes are back on when it returns, as the opaque pass had them.
int SceneRenderer::draw_sky_triangle() {
    // Drawn after the opaque meshes at the far plane, so only uncovered pixels pay for it. The
    // full-screen triangle winds counter-clockwise, the way the meshes' back faces do: culling
    // is off for it, or no sky would ever show.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(empty_vao_);
    // Vertex numbers 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), one triangle
    // that covers the whole screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    return 1;
}

// Draws all the quads with one call, or makes none for an empty list. Expects the blending and
// depth state of begin_transparent_pass().
int SceneRenderer::draw_quads(std::span<const QuadInstance> quads, const Mat4& vp) {
    if (quads.empty()) return 0;
    quad_.use();
    glUniformMatrix4fv(quad_view_projection_, 1, GL_FALSE, vp.m);
    glBindVertexArray(quad_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_instances_);
    const auto bytes = static_cast<GLsizeiptr>(quads.size_bytes());
    // Storage grows to twice what is needed and never shrinks, so a slowly growing count rarely
    // reallocates: 100 quads make room for 200, and the next growth comes at 201.
    if (quads.size() > quad_capacity_) {
        quad_capacity_ = quads.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad_capacity_ * sizeof(QuadInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, quads.data());
    // A quad's half axes may give it either winding, so both sides are drawn. Culling is not
    // turned back on here; end_passes() switches it off anyway.
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(quads.size()));
    return 1;
}

}  // namespace app::desktop::gl
