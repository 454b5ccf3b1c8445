#include "app/desktop/gl/scene_renderer.hpp"

#include <cmath>

#include "app/desktop/gl/shaders.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_settings.hpp"

namespace app::desktop::gl {

using platform::Mat4;
using platform::Vec3;
using namespace platform::render;

namespace {

Mat4 view_projection(const DrawList& list) {
    return list.view().projection * list.view().view;
}

}  // namespace

SceneRenderer::SceneRenderer(const std::filesystem::path& texture_dir)
    : mesh_(kMeshVertex, kMeshFragment, "mesh"),
      sky_(kSkyVertex, kSkyFragment, "sky"),
      quad_(kQuadVertex, kQuadFragment, "quad"),
      textures_(texture_dir) {
    u_ = {mesh_.uniform("u_model"),          mesh_.uniform("u_view_projection"),
          mesh_.uniform("u_color"),          mesh_.uniform("u_emission"),
          mesh_.uniform("u_texture"),        mesh_.uniform("u_textured"),
          mesh_.uniform("u_ambient"),        mesh_.uniform("u_sun_direction"),
          mesh_.uniform("u_sun_color"),      mesh_.uniform("u_light_count"),
          mesh_.uniform("u_light_position"), mesh_.uniform("u_light_direction"),
          mesh_.uniform("u_light_color"),    mesh_.uniform("u_eye"),
          mesh_.uniform("u_fog_mode"),       mesh_.uniform("u_fog"),
          mesh_.uniform("u_fog_color"),      mesh_.uniform("u_tiling"),
          mesh_.uniform("u_uv_origin"),      mesh_.uniform("u_emission_map")};
    sky_u_ = {sky_.uniform("u_forward"),   sky_.uniform("u_right"),    sky_.uniform("u_up"),
              sky_.uniform("u_zenith"),    sky_.uniform("u_rotation"), sky_.uniform("u_sun_direction"),
              sky_.uniform("u_sun_color"), sky_.uniform("u_fog"),      sky_.uniform("u_fog_color")};
    quad_view_projection_ = quad_.uniform("u_view_projection");
    glGenVertexArrays(1, &empty_vao_);
    glGenVertexArrays(1, &quad_vao_);
    glGenBuffers(1, &quad_corners_);
    glGenBuffers(1, &quad_instances_);
    glBindVertexArray(quad_vao_);
    static const float kCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, quad_corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, quad_instances_);
    constexpr GLsizei stride = sizeof(QuadInstance);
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
        glVertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(a.offset));
        glVertexAttribDivisor(a.index, 1);
    }
    glBindVertexArray(0);
    light_data_.resize(DrawList::kMaxLights * 12);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &empty_vao_);
    glDeleteVertexArrays(1, &quad_vao_);
    glDeleteBuffers(1, &quad_corners_);
    glDeleteBuffers(1, &quad_instances_);
}

int SceneRenderer::draw(const DrawList& list, const RenderSettings* settings) {
    const ViewSetup& view = list.view();
    if (view.clear == CameraClear::color || view.clear == CameraClear::skybox) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClear::depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Meshes wind clockwise seen from the front (the engine's left-handed frame).
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    int calls = 0;
    mesh_.use();
    set_frame_uniforms(list, settings);
    calls += draw_items(list.opaque());
    if (list.draws_sky() && settings) calls += draw_sky(list, *settings);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!list.transparent().empty()) {
        mesh_.use();
        calls += draw_items(list.transparent());
    }
    calls += draw_quads(list);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return calls;
}

void SceneRenderer::set_frame_uniforms(const DrawList& list, const RenderSettings* settings) {
    const Mat4 vp = view_projection(list);
    glUniformMatrix4fv(u_.view_projection, 1, GL_FALSE, vp.m);
    const Vec3& eye = list.view().position;
    glUniform3f(u_.eye, eye.x, eye.y, eye.z);
    glUniform1i(u_.texture, 0);
    glUniform1i(u_.emission_map, 1);
    const RenderSettings defaults;
    const RenderSettings& s = settings ? *settings : defaults;
    glUniform3f(u_.ambient, s.ambient_color.r * s.ambient_intensity, s.ambient_color.g * s.ambient_intensity,
                s.ambient_color.b * s.ambient_intensity);
    const LightItem* sun = list.sun();
    const Vec3 sun_dir = sun ? sun->direction : Vec3{0, -1, 0};
    glUniform3f(u_.sun_direction, sun_dir.x, sun_dir.y, sun_dir.z);
    glUniform3f(u_.sun_color, sun ? sun->color.r : 0, sun ? sun->color.g : 0, sun ? sun->color.b : 0);
    const auto lights = list.lights();
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const LightItem& l = lights[i];
        float* p = &light_data_[i * 4];
        float* d = &light_data_[(DrawList::kMaxLights + i) * 4];
        float* c = &light_data_[(2 * DrawList::kMaxLights + i) * 4];
        p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z,
        p[3] = l.type == LightType::directional ? 0 : 1;
        d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z, d[3] = l.cos_half_angle;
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
    if (s.fog) fog_mode = 1 + static_cast<int>(s.fog_mode);
    glUniform1i(u_.fog_mode, fog_mode);
    glUniform3f(u_.fog, s.fog_density, s.fog_start, s.fog_end);
    glUniform3f(u_.fog_color, s.fog_color.r, s.fog_color.g, s.fog_color.b);
}

int SceneRenderer::draw_items(std::span<const DrawItem> items) {
    int calls = 0;
    const Material* bound = nullptr;
    const Mesh* bound_mesh = nullptr;
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& d : items) {
        if (d.material != bound) {
            const Material& m = *d.material;
            glUniform4f(u_.color, m.color.r, m.color.g, m.color.b, m.color.a);
            const platform::Color e = m.emission_enabled ? m.emission_color : platform::Color{0, 0, 0, 0};
            glUniform3f(u_.emission, e.r, e.g, e.b);
            glUniform1i(u_.textured, m.texture.empty() ? 0 : 1);
            if (!m.texture.empty()) glBindTexture(GL_TEXTURE_2D, textures_.get(m.texture));
            glUniform1f(u_.tiling, m.tiling);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D,
                          m.emission_map.empty() ? textures_.white() : textures_.get(m.emission_map));
            glActiveTexture(GL_TEXTURE0);
            bound = d.material;
        }
        if (d.mesh != bound_mesh) {
            meshes_.bind(d.renderer->shared_mesh());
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
    glUniform3f(sky_u_.sun_color, sun ? sun->color.r : 0, sun ? sun->color.g : 0, sun ? sun->color.b : 0);
    glUniform1i(sky_u_.fog, settings.fog ? 1 : 0);
    glUniform3f(sky_u_.fog_color, settings.fog_color.r, settings.fog_color.g, settings.fog_color.b);
    // Drawn after the opaque meshes at the far plane, so only uncovered pixels pay for it. The
    // full-screen triangle winds counter-clockwise, the way the meshes' back faces do: culling
    // is off for it, or no sky would ever show.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    return 1;
}

int SceneRenderer::draw_quads(const DrawList& list) {
    const auto quads = list.quads();
    if (quads.empty()) return 0;
    quad_.use();
    const Mat4 vp = view_projection(list);
    glUniformMatrix4fv(quad_view_projection_, 1, GL_FALSE, vp.m);
    glBindVertexArray(quad_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_instances_);
    const auto bytes = static_cast<GLsizeiptr>(quads.size_bytes());
    if (quads.size() > quad_capacity_) {
        quad_capacity_ = quads.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad_capacity_ * sizeof(QuadInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, quads.data());
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(quads.size()));
    return 1;
}

}  // namespace app::desktop::gl
