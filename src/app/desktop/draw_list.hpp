#pragma once
// DrawList: what the 3D part of a frame draws, worked out on the CPU with no GL: the main
// camera's view, the visible submeshes (inside the view frustum) sorted into material batches
// (opaque ones grouped by material then mesh, transparent ones back to front), the lights that
// reach the view (the sun plus up to kMaxLights others, nearest first), and every particle and
// world sprite as a camera-facing or object-facing quad (plus, in a dark scene, a soft halo
// over each small brightly self-lit mesh: lamps, lit brake lights and indicators). The GL renderer draws it
// as it stands; benchmarks and tests read it to count draws. Building reuses its storage: once the busiest
// frame has been seen it no longer allocates.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh.hpp"

namespace platform {
class World;
}
namespace platform::render {
class Material;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Light;
class Camera;
class RenderSettings;
}  // namespace platform::render

namespace app::desktop {

struct DrawItem {
    const platform::render::MeshRenderer* renderer = nullptr;
    const platform::render::Mesh* mesh = nullptr;
    const platform::render::Material* material = nullptr;
    platform::render::Submesh range;
    platform::Mat4 model;
    float depth = 0;  // distance ahead of the camera, for back-to-front order
};

struct LightItem {
    platform::render::LightType type = platform::render::LightType::directional;
    platform::Vec3 position;
    platform::Vec3 direction;  // where the light shines
    platform::Color color;     // colour x intensity
    float range = 10;
    float cos_half_angle = -1;  // spot cone; -1 for all directions
};

// A quad in the world: centre plus half extents along two axes, in one colour. Soft quads
// (particles) fade towards their rim; hard ones (sprites) are plain rectangles.
struct QuadInstance {
    platform::Vec3 center;
    platform::Vec3 right;
    platform::Vec3 up;
    platform::Color color;
    float soft = 0;
};

// The sun's shadow map for this frame: an orthographic view from the sun fitted around the near
// part of the camera's view, and the objects near it that cast shadows into it.
struct ShadowSetup {
    int map_size = 0;  // texels a side; 0: no shadows this frame
    float radius = 0;  // metres around the focus the map covers
    int max_casters = 0;
};

// How much detail a frame keeps, by render quality.
struct DetailSetup {
    int max_lights = 8;  // local lights (each costs every lit pixel a pass of the light loop)
    // Objects whose bounding radius over their distance is below this are left out: on a
    // software rasteriser every draw call has a cost of its own, however few pixels it covers.
    float min_angular_radius = 0;
};

struct ShadowView {
    platform::Mat4 view_projection;  // world to the sun's clip space
    platform::Mat4 texture_matrix;   // world to the map's texture space (xyz 0..1)
    float depth_per_texel = 0;       // one texel's width in the map's depth units, for the bias
    int map_size = 0;
};

// What the weather adds to the frame's look, read off what the scene shows: rain streaks and
// snow flakes in the view, and a lightning flash (a shown material with the "_Flash" float).
struct FrameWeather {
    float rain = 0;   // 0 dry .. 1 heavy rain in view
    float snow = 0;   // 0 .. 1
    float flash = 0;  // 0 .. 1 lightning lighting the scene
};

struct ViewSetup {
    platform::Mat4 view;
    platform::Mat4 projection;
    platform::Vec3 position;
    platform::render::CameraClear clear = platform::render::CameraClear::color;
    platform::Color background{0, 0, 0, 1};
};

class DrawList {
public:
    static constexpr int kMaxLights = DetailSetup{}.max_lights;

    // `aspect` is the target's width over its height.
    void build(platform::World& world, float aspect, const ShadowSetup& shadow = {},
               const DetailSetup& detail = {});

    // False when no camera is enabled: only the UI draws.
    bool has_camera() const { return has_camera_; }
    const ViewSetup& view() const { return view_; }
    std::span<const DrawItem> opaque() const { return opaque_; }
    std::span<const DrawItem> transparent() const { return transparent_; }
    // The sun (or the first shining directional light); nullptr when none shines.
    const LightItem* sun() const { return has_sun_ ? &sun_ : nullptr; }
    std::span<const LightItem> lights() const { return lights_; }
    std::span<const QuadInstance> quads() const { return quads_; }
    // Nearest first; empty when shadows are off or no sun shines.
    std::span<const DrawItem> shadow_casters() const { return casters_; }
    bool has_shadow() const { return has_shadow_; }
    const FrameWeather& weather() const { return weather_; }
    const ShadowView& shadow() const { return shadow_view_; }
    // The camera clears to the sky material (RenderSettings::skybox).
    bool draws_sky() const { return sky_; }
    // Distinct materials among the opaque and transparent draws.
    int batch_count() const { return batches_; }
    // GL draw calls the scene part of the frame takes: one per submesh, the sky, the quads, and
    // one per shadow caster.
    int draw_calls() const;

private:
    void gather_meshes(const platform::World& world, const platform::render::RenderSettings* settings,
                       float min_angular_radius);
    void add_glow(const platform::render::Material& material, const platform::Vec3& centre, float radius);
    void gather_lights(const platform::World& world, const platform::render::RenderSettings* settings,
                       std::size_t max_lights);
    void gather_quads(const platform::World& world);
    void gather_casters(const ShadowSetup& shadow);
    bool in_view(const platform::render::MeshRenderer& r, const platform::Mat4& model) const;

    bool has_camera_ = false;
    ViewSetup view_;
    platform::Vec4 planes_[6];
    std::vector<platform::render::Camera*> cameras_;
    std::vector<platform::render::MeshRenderer*> renderers_;
    std::vector<platform::render::Light*> light_list_;
    std::vector<platform::render::ParticleSystem*> systems_;
    std::vector<platform::render::SpriteRenderer*> sprites_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<LightItem> lights_;
    std::vector<QuadInstance> quads_;
    std::vector<QuadInstance> glows_;  // halos of the lamps in view, gathered with the meshes
    std::vector<DrawItem> casters_;
    ShadowView shadow_view_;
    bool has_shadow_ = false;
    FrameWeather weather_;
    LightItem sun_;
    bool has_sun_ = false;
    bool sky_ = false;
    int batches_ = 0;
};

}  // namespace app::desktop
