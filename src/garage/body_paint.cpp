/*
 * Finds a vehicle's paint in two name searches, first the renderer and then the material on it,
 * and separately packs a float colour into bytes. The two functions share no state.
 */
#include "garage/body_paint.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_lookup.hpp"

namespace garage {

namespace {
constexpr const char* kBodyObject = "MainBody";
constexpr const char* kPaintMaterial = "Jism";
}  // namespace

platform::render::Material* find_body_paint(const platform::Object& vehicle) {
    std::vector<platform::render::MeshRenderer*> renderers;
    platform::render::find_renderers_in_children(vehicle, kBodyObject, renderers);
    // The first active match decides: if it lacks the paint material the result is null, even when
    // a later active renderer has one.
    auto body = std::find_if(renderers.begin(), renderers.end(),
                             [](const platform::render::MeshRenderer* r) { return r->active_and_enabled(); });
    if (body == renderers.end()) return nullptr;
    std::vector<platform::render::Material*> paint;
    platform::render::find_materials_containing(**body, kPaintMaterial, paint);
    return paint.empty() ? nullptr : paint.front();
}

platform::Color32 capture_color(const platform::Color& color) {
    // std::nearbyint rounds in the default mode, to nearest with ties to even.
    const auto to8 = [](float v) {
        // The clamp must come first, because casting a float that does not fit in 8 bits is
        // undefined: 1.7 becomes 1 and gives 255.
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {to8(color.r), to8(color.g), to8(color.b), to8(color.a)};
}

}  // namespace garage
