#pragma once
// Camera: a view into the world. Cameras draw in ascending `depth`; the one on the active object
// tagged "MainCamera" is the main camera. "clear" says what fills the view before drawing:
// "skybox" (RenderSettings' sky material), "color" (`background`), "depth" (keep the colour,
// clear depth: an overlay camera) or "nothing".
//   { "type": "Camera", "field_of_view": 60, "near": 0.3, "far": 1000, "clear": "color",
//     "background": "#87CEEB", "depth": 0 }
// View space is the camera object's frame: +Z forward, +Y up, +X right.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace platform {
class World;
}

namespace platform::render {

enum class CameraClear { skybox, color, depth, nothing };

class Camera : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";
    static constexpr std::array<std::string_view, 4> kClearWords = {"skybox", "color", "depth", "nothing"};

    template <class V>
    void describe(V& v) {
        v.field("field_of_view", field_of_view);
        v.field("near", near_plane);
        v.field("far", far_plane);
        v.field("clear", clear_word_);
        v.field("background", background);
        v.field("depth", depth);
        v.field("orthographic", orthographic);
        v.field("orthographic_size", orthographic_size);
    }

    void on_create() override;

    // The enabled camera on the first active object tagged "MainCamera", or nullptr.
    static Camera* main(const World& world);
    // The camera the picture is drawn from: of the active, enabled cameras the one with the
    // highest depth (a cut-scene camera shown over the main one), the main camera among equals.
    // `scratch` is the caller's list, kept to save allocating one every frame.
    static Camera* showing(const World& world, std::vector<Camera*>& scratch);

    CameraClear clear() const { return clear_; }
    void set_clear(CameraClear clear);

    Mat4 view_matrix() const;
    Mat4 projection_matrix(float aspect) const;
    // A world point in viewport coordinates: x, y 0..1 from the bottom left, z = depth ahead.
    Vec3 world_to_viewport(const Vec3& point, float aspect) const;
    struct Ray {
        Vec3 origin;
        Vec3 direction;  // unit length
    };
    // The ray from the camera through a viewport point (x, y 0..1 from the bottom left), starting
    // on the near plane.
    Ray viewport_ray(Vec2 viewport, float aspect) const;

    float field_of_view = 60;  // vertical, degrees
    float near_plane = 0.3f;
    float far_plane = 1000;
    Color background{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    bool orthographic = false;
    float orthographic_size = 5;  // half the view height, world units

private:
    std::string clear_word_ = "skybox";
    CameraClear clear_ = CameraClear::skybox;
};

}  // namespace platform::render
