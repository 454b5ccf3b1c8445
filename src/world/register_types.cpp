/*
 * Adds the script types of the driving levels to the type registry, each under a string spelled
 * exactly like its class. The strings are literals, so renaming a class does not rename its entry;
 * the two have to be kept in step by hand. The types cooperate through statics and references
 * rather than through this list.
 */
#include "world/register_types.hpp"

#include "platform/reflect/type_registry.hpp"
#include "world/boat_and_turntable.hpp"
#include "world/body_switches.hpp"
#include "world/bus_doors.hpp"
#include "world/carlights.hpp"
#include "world/carstart.hpp"
#include "world/caustic_decal.hpp"
#include "world/change_control.hpp"
#include "world/changecam.hpp"
#include "world/changeweather.hpp"
#include "world/cs_prefeb_make.hpp"
#include "world/gearmanager.hpp"
#include "world/headlights.hpp"
#include "world/indicator.hpp"
#include "world/orbit_camera.hpp"
#include "world/pause_script.hpp"
#include "world/placement_helpers.hpp"
#include "world/play_audio.hpp"
#include "world/projector_matrix.hpp"
#include "world/resume_volume.hpp"
#include "world/sky_and_rain.hpp"
#include "world/speedometer.hpp"
#include "world/steering_wheel.hpp"
#include "world/thunder_storm.hpp"
#include "world/touch_driving.hpp"
#include "world/turntable.hpp"
#include "world/underwater.hpp"
#include "world/underwater_post_effects.hpp"
#include "world/vehicle_nitro.hpp"
#include "world/weather_look.hpp"
#include "world/wheel_spinners.hpp"

namespace world {

void register_types(platform::TypeRegistry& registry) {
    registry.add<carstart>("carstart");
    registry.add<BusDoors>("BusDoors");
    registry.add<SteeringWheel>("SteeringWheel");
    registry.add<PauseScript>("PauseScript");
    registry.add<carlights>("carlights");
    // The two headlight types work as a pair: this one sets the shared flag, and headlightmaNAGER
    // carries it to the light on its own object.
    registry.add<headlights>("headlights");
    registry.add<headlightmaNAGER>("headlightmaNAGER");
    // One type serves both the left and the right button; the sides differ only in the objects
    // their fields refer to.
    registry.add<indicator>("indicator");
    // Gearmanager and Speedometer each hold a PlayerVehicle as a plain member, which is why that
    // helper has no entry of its own.
    registry.add<Gearmanager>("Gearmanager");
    registry.add<ChangeControl>("ChangeControl");
    registry.add<changecam>("changecam");
    registry.add<OrbitCamera>("OrbitCamera");
    registry.add<VehicleNitro>("VehicleNitro");
    registry.add<csPrefebMake>("csPrefebMake");
    registry.add<Rotate>("Rotate");
    registry.add<Turntable>("Turntable");
    registry.add<RotateJeepTyre>("RotateJeepTyre");
    registry.add<TyreMove>("TyreMove");
    registry.add<WHEELrOTATOR>("WHEELrOTATOR");
    registry.add<rigidkinamatic>("rigidkinamatic");
    registry.add<soundOff>("soundOff");
    registry.add<FallowPlayer>("FallowPlayer");
    registry.add<MoveCameraToCharacter>("MoveCameraToCharacter");
    registry.add<playaudio>("playaudio");
    // Shares resume_master_volume with PauseScript, so both respect the player's mute.
    registry.add<resumevolume>("resumevolume");
    registry.add<testinstiate>("testinstiate");
    registry.add<TouchDriving>("TouchDriving");
    registry.add<Speedometer>("Speedometer");
    registry.add<changeweather>("changeweather");
    registry.add<thundermanager1>("thundermanager1");
    registry.add<thundermanager>("thundermanager");
    // Reads the static weather choice of changeweather, registered above, when its object starts.
    registry.add<disablerainsound>("disablerainsound");
    registry.add<RotateSkyBox>("RotateSkyBox");
    registry.add<WeatherLook>("WeatherLook");
    registry.add<Underwater>("Underwater");
    registry.add<UnderwaterPostEffects>("UnderwaterPostEffects");
    registry.add<ProjectorMatrix>("ProjectorMatrix");
    registry.add<CausticDecal>("CausticDecal");
    registry.add<BoatSimulator>("BoatSimulator");
    registry.add<TiltAround>("TiltAround");
}

}  // namespace world
