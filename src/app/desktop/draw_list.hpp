#pragma once
// DrawList: what the 3D part of a frame draws, worked out on the CPU with no GL: the main
// camera's view, the visible submeshes (inside the view frustum) sorted into material batches
// (opaque ones grouped by material then mesh, transparent ones back to front), the lights that
// reach the view (the sun plus up to kMaxLights others, nearest first), and every particle and
// world sprite as a camera-facing or object-facing quad. The GL renderer draws it as it stands;
// benchmarks and tests read it to count draws. Building reuses its storage: once the busiest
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

struct ViewSetup {
    platform::Mat4 view;
    platform::Mat4 projection;
    platform::Vec3 position;
    platform::render::CameraClear clear = platform::render::CameraClear::color;
    platform::Color background{0, 0, 0, 1};
};

class DrawList {
public:
    static constexpr int kMaxLights = 8;

    // `aspect` is the target's width over its height.
    void build(platform::World& world, float aspect);

    // False when no camera is enabled: only the UI draws.
    bool has_camera() const { return has_camera_; }
    const ViewSetup& view() const { return view_; }
    std::span<const DrawItem> opaque() const { return opaque_; }
    std::span<const DrawItem> transparent() const { return transparent_; }
    // The sun (or the first shining directional light); nullptr when none shines.
    const LightItem* sun() const { return has_sun_ ? &sun_ : nullptr; }
    std::span<const LightItem> lights() const { return lights_; }
    std::span<const QuadInstance> quads() const { return quads_; }
    // The camera clears to the sky material (RenderSettings::skybox).
    bool draws_sky() const { return sky_; }
    // Distinct materials among the opaque and transparent draws.
    int batch_count() const { return batches_; }
    // GL draw calls the scene part of the frame takes: one per submesh, the sky, the quads.
    int draw_calls() const;

private:
    void gather_meshes(const platform::World& world);
    void gather_lights(const platform::World& world, const platform::render::RenderSettings* settings);
    void gather_quads(const platform::World& world);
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
    LightItem sun_;
    bool has_sun_ = false;
    bool sky_ = false;
    int batches_ = 0;
};

}  // namespace app::desktop
