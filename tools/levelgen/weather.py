"""Weather of the gameplay scenes: snow, thunderstorms with lightning, the rain sound, the sky.

The passenger scene ("scene 1") carries thundermanager1 on its lightning flash: it reads the
passenger level and shows the snow ("/MainCamera/Snow") on levels 1, 4 and 11 and a storm (the
flash and "/MainCamera/Rain") on 5, 6 and 12. Its rain sound plays only when the player chose
"rain" with the weather buttons of the pause panel (changeweather).

Night Parking ("parkingmood 2") carries thundermanager: storms on levels 5, 6 and 7 with its own
rain ("/MainCamera/StormRain"). Its snow field is left empty on purpose: the level setup
(managelevel4) owns the snow object of that scene and shows it by its own level table, so the
two scripts never disagree about it.

The weather the player chooses shows in the passenger scene (WeatherLook on "/Weather"): "clear"
is the day sky, light and fog with nothing falling, "night" the night sky with the buses' lamps
on, "rain" an overcast sky in grey fog with the rain falling; each replaces the level's own look.

Every gameplay scene turns its sky (RotateSkyBox on "/World").
"""
from levelgen.looks import SKIES
from levelgen.objects import renderer, thing
from menu_scenes import button, call, obj, rect

PASSENGER = "managelevel"
NIGHT_PARKING = "managelevel4"


def _rain(name, rate=500):
    return thing(name, [{"type": "ParticleSystem", "shape": "box", "box_size": [40, 40, 1], "emission_rate": rate,
                         "lifetime": 1.4, "speed": 14, "size": 0.05, "color": "#B0C4FF90", "max_particles": 800,
                         "world_space": False}], position=(0, 14, 6), euler=(90, 0, 0), active=False)


def _snow():
    return thing("Snow", [{"type": "ParticleSystem", "shape": "box", "box_size": [40, 40, 1], "emission_rate": 200,
                           "lifetime": 6, "speed": 2, "size": 0.12, "color": "#FFFFFFE0", "max_particles": 1300,
                           "world_space": False}], position=(0, 12, 6), euler=(90, 0, 0), active=False)


def _flash(palette, script):
    """The lightning flash: a bright sheet of sky, shown by scale; the storm script sits on it."""
    return thing("Lightning", [renderer("plane", (900, 1, 900), palette("Lightning")), script],
                 position=(0, 160, 0), euler=(180, 0, 0), scale=(0, 0, 0))


def camera_children(t):
    """Weather objects that travel with the main camera."""
    if t["member"] == PASSENGER:
        return [_rain("Rain"), _snow()]
    if t["member"] == NIGHT_PARKING:
        return [_rain("StormRain", 350)]
    return []


# The weather buttons' words: the sky of each, whether rain falls, whether the buses drive lit.
WEATHER_WORDS = {"clear": ("day", False, False), "night": ("night", False, True), "rain": ("rain", True, True)}


def _weather_look(palette):
    rows = []
    for word, (sky_name, rain, lamps) in WEATHER_WORDS.items():
        sky = SKIES[sky_name]
        colour, intensity = sky["sun"]
        fog = {k: v for k, v in sky["fog"].items() if k != "fog"}
        rows.append({"word": word, "skybox": palette(sky["skybox"]), "ambient_color": sky["ambient_color"],
                     "sun_color": colour, "sun_intensity": intensity, **fog, "rain": rain, "headlights": lamps})
    return thing("Weather", [{"type": "WeatherLook", "looks": rows, "sun": "/Sun#Light", "rain": "/MainCamera/Rain",
                              "snow": "/MainCamera/Snow", "lightning": "/Lightning"}])


def scene_objects(t, palette):
    """Weather objects at the scene's root."""
    if t["member"] == PASSENGER:
        storm = {"type": "thundermanager1", "rain": "/MainCamera/Rain", "Snow": "/MainCamera/Snow",
                 "thundersound": "thunder", "thunder2": "thunder2"}
        return [thing("WorldSound", [{"type": "AudioSource", "volume": 1}]),
                thing("RainSound", [{"type": "AudioSource", "clip": "rain", "volume": 0.6},
                                    {"type": "disablerainsound"}]),
                _flash(palette, storm), _weather_look(palette)]
    if t["member"] == NIGHT_PARKING:
        return [_flash(palette, {"type": "thundermanager", "rain": "/MainCamera/StormRain"})]
    return []


def turning_sky():
    return {"type": "RotateSkyBox"}


def pause_extras(t):
    """The weather buttons on the passenger scene's pause panel: each reloads the scene in that weather."""
    if t["member"] != PASSENGER:
        return []
    target = "/Canvas/PausePanel/Weather#changeweather"
    return [obj("Weather", [rect(0, -110, 800, 140), {"type": "changeweather", "loading": "/Canvas/Loading"}], [
        obj("Heading", [rect(0, 45, 600, 40), {"type": "Text", "text": "WEATHER", "font_size": 30, "alignment": 4,
                                               "raycast_target": False}]),
        button("Clear", "CLEAR", [call(target, "clear")], x=-250, y=-20, w=200, h=60),
        button("Night", "NIGHT", [call(target, "night")], x=0, y=-20, w=200, h=60),
        button("Rain", "RAIN", [call(target, "rain")], x=250, y=-20, w=200, h=60),
    ])]


