/*
 * Ties the rain sound to the chosen weather and the sky to the game clock.
 */
#include "world/sky_and_rain.hpp"

#include "platform/core/world.hpp"
#include "platform/render/render_settings.hpp"
#include "world/changeweather.hpp"

namespace world {

void disablerainsound::start() {
    if (changeweather::weather != "rain") object().set_active(false);
}

void RotateSkyBox::update() {
    // Set from total time, not summed per frame, so no error builds up.
    if (auto* render = world().services().render)
        render->set_sky_rotation(static_cast<float>(world().time().time));
}

}  // namespace world
