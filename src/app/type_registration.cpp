/*
 * Fills one registry by passing it to the register_types function of each subsystem, the
 * platform's first, then the game's.
 */
#include "app/type_registration.hpp"

#include "ads/register_types.hpp"
#include "garage/register_types.hpp"
#include "level/register_types.hpp"
#include "platform/anim/register_types.hpp"
#include "platform/audio/register_types.hpp"
#include "platform/paths/register_types.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/render/register_types.hpp"
#include "platform/ui/register_types.hpp"
#include "progress/register_types.hpp"
#include "remote/register_types.hpp"
#include "world/register_types.hpp"

namespace app {

// Works only on the registry passed in, so each new registry needs its own call; SceneWorld makes
// it before giving its world the scene builder.
void register_all_types(platform::TypeRegistry& registry) {
    platform::ui::register_types(registry);
    platform::render::register_types(registry);
    platform::anim::register_types(registry);
    platform::audio::register_types(registry);
    platform::paths::register_types(registry);
    platform::physics::register_types(registry);
    // The game's own subsystems start here; a new one needs both its header above and a call here.
    progress::register_types(registry);
    level::register_types(registry);
    garage::register_types(registry);
    remote::register_types(registry);
    ads::register_types(registry);
    world::register_types(registry);
}

}  // namespace app
