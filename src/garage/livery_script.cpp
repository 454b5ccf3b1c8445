/*
 * Turns a livery number into a new look on the component's own object. Both start and select end
 * in the virtual apply, which looks up a name at n - 1 and writes it to the targets. take_target
 * has to run first, because apply skips targets that are not set.
 */
#include "garage/livery_script.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace garage {

void LiveryScript::start() {
    take_target();
    // Only flag liveries come back on start: the plain one (10) leaves the scene's look.
    const std::int32_t selection = *row_.selection;
    if (selection >= 1 && selection <= kFlagLiveries) apply(selection);
}

void LiveryScript::select(int n) {
    // The bound is the member's own count: one that offers 9 ignores 10 and keeps its old
    // selection.
    if (n < 1 || n > row_.livery_count) return;
    apply(n);
    *row_.selection = n;
}

void MaterialLiveryScript::take_target() {
    auto* renderer = object().get_component<platform::render::MeshRenderer>();
    for (auto& target : BlueCarBody) target.reset(renderer);
}

void MaterialLiveryScript::apply(int n) {
    const std::string& name = materials[static_cast<std::size_t>(n - 1)];
    auto* library = world().services().materials;
    if (name.empty() || !library) return;
    platform::render::Material& material = library->get(name);
    for (const auto& target : BlueCarBody) {
        if (target) target->set_shared_material(0, material);
    }
}

void SpriteLiveryScript::take_target() {
    auto* renderer = object().get_component<platform::render::SpriteRenderer>();
    for (auto& target : Car) target.reset(renderer);
}

// The sprites array has nine entries, so a sprite member's livery_count must not exceed 9.
void SpriteLiveryScript::apply(int n) {
    const std::string& sprite = sprites[static_cast<std::size_t>(n - 1)];
    if (sprite.empty()) return;
    for (const auto& target : Car) {
        if (target) target->sprite = sprite;
    }
}

}  // namespace garage
