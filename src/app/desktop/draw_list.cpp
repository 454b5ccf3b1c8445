#include "app/desktop/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "app/desktop/sprite_look.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace app::desktop {

using platform::Color;
using platform::Mat4;
using platform::Vec3;
using platform::Vec4;
using namespace platform::render;

namespace {

// Lower alpha over the last fifth of a particle's life, so particles fade instead of popping.
float fade(const Particle& p) {
    const float left = p.lifetime > 0 ? 1 - p.age / p.lifetime : 1;
    return std::clamp(left * 5, 0.0f, 1.0f);
}

// Material floats the renderer reads: lightning that lights the scene, water that ripples.
constexpr std::string_view kFlash = "_Flash";

// Particles in view for a full look: this many rain streaks is heavy rain.
constexpr float kHeavyRain = 300, kHeavySnow = 400;
constexpr float kSway = 0.25f;  // metres a slow particle drifts to each side

// Lamps that glow at night: small meshes of a brightly self-lit material, in a dark scene.
constexpr float kLargestLamp = 1.5f;   // bounding radius, metres
constexpr float kLampEmission = 0.8f;  // brightest emission channel
constexpr float kDarkAmbient = 0.25f;  // mean ambient channel below which the scene is dark

float max_scale(const Mat4& m) {
    const auto column = [&](int c) { return Vec3{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]}.length(); };
    return std::max({column(0), column(1), column(2)});
}

}  // namespace

void DrawList::build(platform::World& world, float aspect, const ShadowSetup& shadow,
                     const DetailSetup& detail) {
    casters_.clear();
    has_shadow_ = false;
    weather_ = {};
    opaque_.clear();
    transparent_.clear();
    lights_.clear();
    quads_.clear();
    has_sun_ = false;
    batches_ = 0;
    sky_ = false;
    const Camera* camera = Camera::showing(world, cameras_);
    has_camera_ = camera != nullptr;
    if (!camera) return;

    const RenderSettings* settings = world.services().render;
    view_ = {camera->view_matrix(), camera->projection_matrix(aspect), camera->transform().position(),
             camera->clear(), camera->background};
    sky_ = view_.clear == CameraClear::skybox && settings && settings->skybox;
    if (view_.clear == CameraClear::skybox && !sky_) view_.clear = CameraClear::color;
    const Mat4 vp = view_.projection * view_.view;
    const auto row = [&](int r) { return Vec4{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const auto add = [](const Vec4& a, const Vec4& b, float s) {
        return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    planes_[0] = add(r3, r0, 1), planes_[1] = add(r3, r0, -1), planes_[2] = add(r3, r1, 1);
    planes_[3] = add(r3, r1, -1), planes_[4] = add(r3, r2, 1), planes_[5] = add(r3, r2, -1);

    gather_meshes(world, settings, detail.min_angular_radius);
    gather_lights(world, settings, static_cast<std::size_t>(std::clamp(detail.max_lights, 0, kMaxLights)));
    gather_quads(world);
    if (shadow.map_size > 0 && has_sun_) gather_casters(shadow);
}

bool DrawList::in_view(const MeshRenderer& r, const Mat4& model) const {
    const Bounds& b = r.mesh()->bounds();
    const Vec3 center = model.transform_point(b.center());
    const float radius = (b.size() * 0.5f).length() * max_scale(model);
    for (const Vec4& p : planes_) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (p.x * center.x + p.y * center.y + p.z * center.z + p.w < -radius * length) return false;
    }
    return true;
}

void DrawList::add_glow(const Material& material, const Vec3& centre, float radius) {
    if (!material.emission_enabled || radius > kLargestLamp) return;
    const Color& e = material.emission_color;
    if (std::max({e.r, e.g, e.b}) < kLampEmission) return;
    // A soft halo in the lamp's colour, in front of the lamp as the eye sees it.
    const Vec3 to_eye = (view_.position - centre).normalized();
    const Mat4& v = view_.view;
    const float half = radius * 2.5f + 0.3f;
    glows_.push_back({centre + to_eye * (radius + 0.2f),
                      Vec3{v.m[0], v.m[4], v.m[8]} * half,
                      Vec3{v.m[1], v.m[5], v.m[9]} * half,
                      {e.r, e.g, e.b, 0.35f},
                      1});
}

void DrawList::gather_meshes(const platform::World& world, const RenderSettings* settings,
                             float min_angular_radius) {
    renderers_.clear();
    glows_.clear();
    // Lamps glow when the scene is dark: in daylight a halo would only look like a smudge.
    const bool glows =
        settings &&
        settings->ambient_color.r + settings->ambient_color.g + settings->ambient_color.b < kDarkAmbient * 3;
    world.find_objects_of_type(renderers_);
    const Vec3 eye = view_.position;
    for (const MeshRenderer* r : renderers_) {
        if (!r->visible()) continue;
        const Mat4 model = r->world_matrix();
        // The lightning sheet lights the scene whenever it is shown, seen or not; it is shown
        // by scale, so a flat one is off.
        if (const Material* first = r->drawn_material(0);
            first && first->transparent() && first->get_float(kFlash) > 0 && max_scale(model) > 0) {
            weather_.flash = std::max(weather_.flash, first->get_float(kFlash));
        }
        if (!in_view(*r, model)) continue;
        const Mesh* mesh = r->mesh();
        const Vec3 centre = model.transform_point(mesh->bounds().center());
        const float depth = (centre - eye).length();
        const float radius = (mesh->bounds().size() * 0.5f).length() * max_scale(model);
        if (radius < min_angular_radius * depth) continue;
        for (std::size_t i = 0; i < mesh->submesh_count(); ++i) {
            const Material* material = r->drawn_material(i);
            const Submesh range = mesh->submesh(i);
            if (!material || range.index_count == 0) continue;
            (material->transparent() ? transparent_ : opaque_)
                .push_back({r, mesh, material, range, model, depth});
            if (glows) add_glow(*material, centre, radius);
        }
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material != b.material) return std::less<>()(a.material, b.material);
        return std::less<>()(a.mesh, b.mesh);
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    const Material* last = nullptr;
    for (const DrawItem& d : opaque_) {
        if (d.material != last) ++batches_;
        last = d.material;
    }
    for (const DrawItem& d : transparent_) {
        if (d.material != last) ++batches_;
        last = d.material;
    }
}

void DrawList::gather_lights(const platform::World& world, const RenderSettings* settings,
                             std::size_t max_lights) {
    light_list_.clear();
    world.find_objects_of_type(light_list_);
    const Light* sun = settings && settings->sun && settings->sun->shines() ? settings->sun.get() : nullptr;
    for (const Light* l : light_list_) {
        if (!sun && l->shines() && l->type() == LightType::directional) sun = l;
    }
    const auto item = [](const Light& l) {
        const float half = l.spot_angle * 0.5f * 3.14159265f / 180.0f;
        return LightItem{
            l.type(),      l.transform().position(),
            l.direction(), {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1},
            l.range,       l.type() == LightType::spot ? std::cos(half) : -1.0f};
    };
    if (sun) {
        sun_ = item(*sun);
        has_sun_ = true;
    }
    const Vec3 eye = view_.position;
    for (const Light* l : light_list_) {
        if (l == sun || !l->shines()) continue;
        // A local light too far from the eye to light anything it sees still counts: it may
        // light nearby objects, so order by distance and keep the nearest.
        lights_.push_back(item(*l));
    }
    std::sort(lights_.begin(), lights_.end(), [&](const LightItem& a, const LightItem& b) {
        const float da = a.type == LightType::directional ? 0 : (a.position - eye).length() - a.range;
        const float db = b.type == LightType::directional ? 0 : (b.position - eye).length() - b.range;
        return da < db;
    });
    if (lights_.size() > max_lights) lights_.resize(max_lights);
}

namespace {

// A world sprite is a plain quad: a named sprite is drawn in its look's first colour, tinted by
// the renderer's colour, so that changing the sprite shows.
Color sprite_colour(const SpriteRenderer& s) {
    if (s.sprite.empty()) return s.color;
    const Color look = SpriteLook::of(s.sprite).first;
    return {s.color.r * look.r, s.color.g * look.g, s.color.b * look.b, s.color.a * look.a};
}

}  // namespace

void DrawList::gather_quads(const platform::World& world) {
    quads_.insert(quads_.end(), glows_.begin(), glows_.end());
    // Camera axes for billboards: the inverse of the view's rotation.
    const Mat4& v = view_.view;
    const Vec3 cam_right{v.m[0], v.m[4], v.m[8]};
    const Vec3 cam_up{v.m[1], v.m[5], v.m[9]};
    sprites_.clear();
    world.find_objects_of_type(sprites_);
    std::stable_sort(sprites_.begin(), sprites_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sorting_order < b->sorting_order;
    });
    for (const SpriteRenderer* s : sprites_) {
        if (!s->visible()) continue;
        const auto& t = s->transform();
        const Vec3 scale = t.lossy_scale();
        quads_.push_back({t.position(), t.right() * (s->size.x * scale.x * 0.5f),
                          t.up() * (s->size.y * scale.y * 0.5f), sprite_colour(*s), 0});
    }
    systems_.clear();
    world.find_objects_of_type(systems_);
    for (const ParticleSystem* system : systems_) {
        if (system->particle_count() == 0) continue;
        const auto& t = system->transform();
        const Mat4 local = Mat4::trs(t.position(), t.rotation(), t.lossy_scale());
        float phase = 0;
        for (const Particle& p : system->particles()) {
            phase += 2.39996f;  // the golden angle: neighbouring particles sway out of step
            Vec3 at = system->world_space ? p.position : local.transform_point(p.position);
            const Vec3 velocity = system->world_space ? p.velocity : local.transform_direction(p.velocity);
            const float half = p.size * 0.5f;
            Color c = p.color;
            c.a *= fade(p);
            const float speed = velocity.length();
            if (speed > 4) {
                // Fast particles (rain, sparks) are streaks along their motion.
                const Vec3 along = velocity / speed;
                const Vec3 across = cross(along, at - view_.position).normalized();
                quads_.push_back({at, across * half, along * (half * (1 + speed * 0.6f)), c, 2});
                weather_.rain += 1;
            } else {
                // Slow ones (snow) drift from side to side as they fall.
                at += cam_right * (kSway * std::sin(p.age * 1.7f + phase));
                quads_.push_back({at, cam_right * half, cam_up * half, c, 1});
                weather_.snow += 1;
            }
        }
    }
    weather_.rain = std::min(weather_.rain / kHeavyRain, 1.0f);
    weather_.snow = std::min(weather_.snow / kHeavySnow, 1.0f);
}

void DrawList::gather_casters(const ShadowSetup& shadow) {
    // The map covers a sphere ahead of the eye, where the player looks closest (the bus and
    // the road around it); farther shadows would be too small to read.
    const Mat4& v = view_.view;
    const Vec3 forward{v.m[2], v.m[6], v.m[10]};
    const Vec3 focus = view_.position + forward * (shadow.radius * 0.6f);
    const float reach = shadow.radius;
    constexpr float kLargest = 40;  // bounding radius beyond which an object is ground, not a caster
    for (const MeshRenderer* r : renderers_) {
        if (!r->visible()) continue;
        const Mat4 model = r->world_matrix();
        const Mesh* mesh = r->mesh();
        const Bounds& b = mesh->bounds();
        const float radius = (b.size() * 0.5f).length() * max_scale(model);
        if (radius > kLargest) continue;
        const float distance = (model.transform_point(b.center()) - focus).length();
        if (distance > reach + radius) continue;
        for (std::size_t i = 0; i < mesh->submesh_count(); ++i) {
            const Material* material = r->drawn_material(i);
            const Submesh range = mesh->submesh(i);
            if (!material || material->transparent() || range.index_count == 0) continue;
            casters_.push_back({r, mesh, material, range, model, distance});
        }
    }
    if (casters_.empty()) return;
    const auto limit = static_cast<std::size_t>(shadow.max_casters);
    if (casters_.size() > limit) {
        std::nth_element(casters_.begin(), casters_.begin() + static_cast<std::ptrdiff_t>(limit),
                         casters_.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
        casters_.resize(limit);
    }
    std::sort(casters_.begin(), casters_.end(),
              [](const DrawItem& a, const DrawItem& b) { return std::less<>()(a.mesh, b.mesh); });

    // The sun's view, its origin snapped to whole texels so that shadow edges hold still while
    // the camera moves.
    constexpr float kSunDistance = 80;  // metres from the focus back towards the sun
    const Vec3 dir = sun_.direction.normalized();
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Mat4 turn = Mat4::rotation(platform::Quat::look_rotation(dir, up).conjugate());
    Vec3 at = turn.transform_point(focus);
    const float texel = 2 * reach / static_cast<float>(shadow.map_size);
    at.x = std::floor(at.x / texel) * texel;
    at.y = std::floor(at.y / texel) * texel;
    at.z -= kSunDistance;
    const float depth = 2 * kSunDistance;
    const Mat4 projection = Mat4::orthographic(reach, 1, 0, depth);
    shadow_view_.view_projection = projection * Mat4::translation(-at) * turn;
    Mat4 to_texture = Mat4::scale({0.5f, 0.5f, 0.5f});
    to_texture.m[12] = to_texture.m[13] = to_texture.m[14] = 0.5f;
    shadow_view_.texture_matrix = to_texture * shadow_view_.view_projection;
    shadow_view_.depth_per_texel = texel / depth;
    shadow_view_.map_size = shadow.map_size;
    has_shadow_ = true;
}

int DrawList::draw_calls() const {
    if (!has_camera_) return 0;
    return static_cast<int>(opaque_.size() + transparent_.size() + casters_.size()) + (sky_ ? 1 : 0) +
           (quads_.empty() ? 0 : 1);
}

}  // namespace app::desktop
