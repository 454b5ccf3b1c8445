#include "app/type_registration.hpp"


#include "ads/register_types.hpp"
#include "ads/statics.hpp"
#include "garage/register_types.hpp"
#include "garage/statics.hpp"
#include "level/register_types.hpp"
#include "level/statics.hpp"
#include "platform/anim/register_types.hpp"
#include "platform/audio/register_types.hpp"
#include "platform/paths/register_types.hpp"
#include "platform/physics/register_types.hpp"
#include "platform/physics/statics.hpp"
#include "platform/render/register_types.hpp"
#include "platform/ui/register_types.hpp"
#include "progress/register_types.hpp"
#include "progress/statics.hpp"
#include "remote/register_types.hpp"
#include "remote/statics.hpp"
#include "world/register_types.hpp"
#include "world/statics.hpp"

namespace app {

void register_all_types(platform::TypeRegistry& registry) {
    platform::ui::register_types(registry);
    platform::render::register_types(registry);
    platform::anim::register_types(registry);
    platform::audio::register_types(registry);
    platform::paths::register_types(registry);
    platform::physics::register_types(registry);
    progress::register_types(registry);
    level::register_types(registry);
    garage::register_types(registry);
    remote::register_types(registry);
    ads::register_types(registry);
    world::register_types(registry);
}

void reset_all_statics() {
    platform::physics::reset_statics();
    progress::reset_statics();
    level::reset_statics();
    garage::reset_statics();
    world::reset_statics();
    remote::reset_statics();
    ads::reset_statics();
}

void seed_all_statics(const platform::RandomSeeds& seeds) {
    world::seed_statics(seeds);
}

}  // namespace app
