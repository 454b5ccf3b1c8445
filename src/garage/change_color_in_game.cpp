/*
 * Reads the garage's static selection once, at start, and turns it into material names looked up
 * in the world's library.
 */
#include "garage/change_color_in_game.hpp"

#include "garage/change_car_color.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace garage {

namespace {

void dress(platform::render::MeshRenderer* renderer, const std::string& material,
           platform::render::MaterialLibrary& library) {
    // A missing renderer or an empty name leaves the present material in place.
    if (renderer && !material.empty()) renderer->set_shared_material(0, library.get(material));
}

}  // namespace

void ChangeColorInGame::start() {
    CarBodyColor.reset(object().get_component<platform::render::MeshRenderer>());
    auto* library = world().services().materials;
    const int n = ChangeCarColor::CheckColorSelection;
    // Keeps n - 1 inside body: livery 10 uses body[9], but flag ends at index 8, hence the second
    // test below.
    if (!library || n < 1 || n > kPlainLivery) return;
    dress(CarBodyColor.get(), body[static_cast<std::size_t>(n - 1)], *library);
    if (n <= kFlagLiveries) dress(BackFlag.get(), flag[static_cast<std::size_t>(n - 1)], *library);
}

}  // namespace garage
