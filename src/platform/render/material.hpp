#pragma once
// Material: how a surface is drawn. A named asset held by the MaterialLibrary and shared by every
// renderer that names it; a renderer that asks for its own copy (MeshRenderer::materials) gets
// an instance, so changing it touches only that renderer.
//
// Scene files describe materials as records (see MaterialSet):
//   { "name": "BusBody", "color": "#FFCC00", "emission_color": [1, 1, 0.8], "emission": true,
//     "texture": "bus_body", "tiling": 4, "emission_map": "bus_body_lit", "render_queue": 2000,
//     "floats": [ { "name": "_Rotation", "value": 0 } ] }
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform::render {

struct FloatProperty {
    std::string name;
    float value = 0;

    template <class V>
    void describe(V& v) {
        v.field("name", name);
        v.field("value", value);
    }
};

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    // The skybox material's float that turns the sky about +Y, in degrees.
    static constexpr std::string_view kRotation = "_Rotation";

    template <class V>
    void describe(V& v) {
        v.field("name", name);
        v.field("color", color);
        v.field("emission_color", emission_color);
        v.field("emission", emission_enabled);
        v.field("texture", texture);
        v.field("tiling", tiling);
        v.field("emission_map", emission_map);
        v.field("render_queue", render_queue);
        v.field("floats", floats_);
    }

    std::string name;
    Color color;                       // main colour, multiplies the texture
    Color emission_color{0, 0, 0, 1};  // added light, drawn only while emission is enabled
    bool emission_enabled = false;
    std::string texture;  // texture asset name; empty for none
    // Metres of surface one repeat of the texture covers: the texture is laid on in metres,
    // projected onto each face of the mesh from its lowest corner, so it repeats instead of
    // stretching over a long road. 0: the mesh's own texture coordinates (a sign stretched
    // once over a box face).
    float tiling = 0;
    // Texture that masks the emission: the emission colour times this texture's colour (lit
    // windows at night). Empty: the emission colour alone, all over.
    std::string emission_map;
    int render_queue = kOpaqueQueue;
    // Queues above the alpha-test range are drawn after the opaque ones, blended, back to front.
    bool transparent() const { return render_queue > 2500; }

    // Float properties by name; an absent one reads as `fallback`. Setting adds it when absent.
    float get_float(std::string_view property, float fallback = 0) const;
    void set_float(std::string_view property, float value);
    bool has_float(std::string_view property) const;
    std::span<const FloatProperty> floats() const { return floats_; }

private:
    std::vector<FloatProperty> floats_;
};

}  // namespace platform::render
