#!/usr/bin/env python3
"""Writes the six gameplay scenes into content/scenes/ from the level tables in content/levels/.

Each table is one mode's levels as a few templates with ramped parameters (tools/levelgen/
table.py); the generator lays every level out (levelgen/plan.py), builds its objects under
"allLevels" (levelgen/level_objects.py) and adds what every gameplay scene has: the six buses,
the camera, sun, sky and materials, the level-setup member and the hub member with their
panel. The output is deterministic; commit it:
    python3 tools/level_scenes.py           # rewrite the scenes
    python3 tools/level_scenes.py --check   # exit 1 if a committed scene differs from the output
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from levelgen import ads as ad_objects  # noqa: E402
from levelgen import aids  # noqa: E402
from levelgen import coins  # noqa: E402
from levelgen import driving_screen, map_view, passengers, rate_us, water  # noqa: E402
from levelgen import end_panels as end_cards  # noqa: E402
from levelgen import weather as world_weather  # noqa: E402
from levelgen import table as tables  # noqa: E402
from levelgen.level_objects import LevelBuilder  # noqa: E402
from levelgen.looks import LOOKS, SKIES, Palette  # noqa: E402
from levelgen.objects import box_collider, dump_scene, renderer, thing  # noqa: E402
from levelgen.plan import RIDE_HEIGHT, LevelPlan  # noqa: E402
from levelgen.vehicles import bus  # noqa: E402
from menu_scenes import button, call, canvas, loading_overlay, obj, panel, rect, scene, write_or_check  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVELS = ROOT / "content" / "levels"
OUT = ROOT / "content" / "scenes"
TERRAIN = 1200.0  # metres across the ground every level stands on
DROP_FIELDS = ("dropcube1", "dropcube2", "drobcube3", "drobcube4", "drobcube5", "drobcube6")
# The scenes whose levels start with a count-in once the engine is started.
RACES = ("parkingmood 1",)
NIGHT_TIME_LIMIT = 240  # seconds on the Night Parking clock
# The passenger count-down falls by one every 2 s and ends the level at -1 unless the drop-off has
# begun: 2 x (totaltime + 1) seconds, from 5.4 minutes at the first level to 3.5 at the twentieth
# (about twice what a careful drive to the drop-off takes).
COUNTDOWN_FIRST, COUNTDOWN_STEP = 160, 3
TIME_LEFT = "/Canvas/TimeLeft/Value#Text"


def level_setup(t, count):
    """The level-setup member's fields: level roots, markers, buses and the mode's extras."""
    member = t["member"]
    fields = {"type": member, "allLevels": "/allLevels", "Bus": [f"/Bus{k}" for k in range(1, 7)]}
    for n in range(1, count + 1):
        fields[f"L{n}"] = f"/allLevels/L{n}"
        fields[f"ref{n}"] = f"/allLevels/L{n}/ref{n}"
    if member in ("managelevel", "managelevel2"):
        fields["night"] = "NightSky"
    if member == "managelevel4":
        fields["Particale"] = "/MainCamera/Particale"
        fields["Snow"] = "/MainCamera/Snow"
    if member == "managelevel":
        # Vehicle 2 has its own stops (vehicles 1 and 2 hide each other's); the rest share the first set.
        stops = "/allLevels/L{n}/Stops/{name}"
        for k in range(1, 7):
            suffix = "_Bus2" if k == 2 else ""
            fields[f"PickCube{k}"] = [stops.format(n=n, name="Pickup" + suffix) for n in range(1, count + 1)]
            fields[DROP_FIELDS[k - 1]] = [stops.format(n=n, name="Dropoff" + suffix) for n in range(1, count + 1)]
        fields["LvlInstr"] = "/Canvas/LvlInstr"
    return fields


def managers(t, count):
    comps = [{"type": t["hub"], "loading": "/Canvas/Loading"}]
    if t["goal"] == "passenger":
        # A passenger level ends when its target count falls to zero; a parking level at the spot.
        comps.append({"type": "levelndscript", "message": "success", "levelcomplete": "/Canvas/LevelComplete"})
    comps.append({"type": "LevelTitle", "mode": t["label"], "label": "/Canvas/LevelTitle#Text"})
    # The level's sound comes back on its first frame unless the player muted the game.
    comps.append({"type": "resumevolume"})
    if t["lock_manager"]:
        comps.append({"type": t["lock_manager"]})
    comps.append(level_setup(t, count))
    comps += aids.level_scripts(t)
    comps.append(map_view.level_script())
    if t["scene"] in RACES:
        comps.append(map_view.count_in_switch())
    # Reports the level's start to analytics when the scene starts (complete and fail come with their panels).
    comps.append({"type": "Level_Analytics", "levelState": 1})
    if t["scene"] == "parkingmood 2":
        comps.append({"type": "Timer", "timeRemaining": NIGHT_TIME_LIMIT, "LevelFailed": "/Canvas/LevelFailed",
                      "timeText": aids.CLOCK_TEXT})
    return obj("Level", comps)


def bus_scripts(t):
    """What ends a parking level, on the player's vehicle: the spot, and any barrier it touches."""
    if not t["finish"]:
        return []
    # Each finish script opens the next level; City Parking's ten-level one sits beside its main one.
    scripts = [{"type": finish, "LevelComplete": "/Canvas/LevelComplete"} for finish in t["finish"]]
    return scripts + [{"type": "Failed", "LevelFailed": "/Canvas/LevelFailed"}]


def end_panels(hub):
    """The complete and fail panels, hidden until a level ends; showing one reports it to analytics."""
    complete = end_cards.complete_panel(hub)
    complete["components"].append({"type": "Level_Analytics", "levelState": 2})
    failed = end_cards.failed_panel(hub)
    failed["components"].append({"type": "Level_Analytics", "levelState": 3})
    return [complete, aids.fail_reason(failed)]


def count_down(number):
    """The level's passenger count-down, started when its level is shown."""
    return thing("Countdown", [{"type": "Coundowntimer", "totaltime": COUNTDOWN_FIRST - COUNTDOWN_STEP * (number - 1),
                                "timeleft": TIME_LEFT}])


def count_down_display(hub):
    """The count-down's number in the upper left, under the driving buttons, and the time-over panel "overtimer", which
    stays active at zero scale (so that it can be found by name) until the count-down runs out."""
    box = obj("TimeLeft", [rect(150, -156, 220, 70, anchor=(0, 1)), {"type": "Panel", "sprite": "panel",
                                                                    "color": [0, 0, 0, 0.6]}], [
        obj("Caption", [rect(-55, 0, 100, 60), {"type": "Text", "text": "TIME", "font_size": 24, "alignment": 4,
                                                 "raycast_target": False}]),
        obj("Value", [rect(50, 0, 100, 60), {"type": "Text", "text": "", "font_size": 34, "alignment": 4,
                                              "raycast_target": False}]),
    ])
    over = end_cards.failed_panel(hub, "overtimer", "TIME OVER")
    over.pop("active")
    over["components"].insert(0, {"type": "RectLayout", "anchor_min": [0, 0], "anchor_max": [1, 1],
                                   "size_delta": [0, 0]})
    over["scale"] = [0, 0, 0]
    return [box, aids.fail_reason(over)]


def interface(t):
    hub = f"/Level#{t['hub']}"
    # The mode and level at the top of the screen, under the driving buttons, set at level start.
    children = [obj("LevelTitle", [rect(0, -130, 700, 50, anchor=(0.5, 1)),
                                   {"type": "Text", "text": "", "font_size": 30, "alignment": 4,
                                    "raycast_target": False}]), rate_us.panel()]
    if t["member"] == "managelevel":
        # Shown at level start, until its OK is pressed; below the level title (which ends 155 below the top).
        # Narrow enough to stay clear of the speedometer in the lower right.
        children.append(obj("LvlInstr", [rect(0, 20, 400, 190), {"type": "Panel", "sprite": "panel",
                                                                   "color": [0, 0, 0, 0.7]}], [
            obj("Text", [rect(0, 30, 370, 110), {"type": "Text", "font_size": 26, "alignment": 4,
                                                 "raycast_target": False,
                                                 "text": "Drive to the bus stop, pick up the passengers "
                                                         "and take them to the drop-off."}]),
            button("Ok", "OK", [call(f"/Level#{t['member']}", "Ok")], y=-58, w=160, h=50),
        ], active=False))
        children += count_down_display(hub)
    if t["scene"] in RACES:
        children.append(map_view.count_in())
    children.append(passengers.fade_overlay())  # the cut-scenes' and the bonus coin's fade, under the end panels
    children += end_panels(hub)
    children.append(driving_screen.pause_panel(hub, world_weather.pause_extras(t)))
    children.append(loading_overlay())
    hud = aids.hud_canvas(t)
    hud["children"] += [coins.coin_counter(), map_view.level_map()]
    controls = driving_screen.driving_canvas()
    controls["children"].append(map_view.map_button())
    engine = driving_screen.engine_canvas()
    if t["scene"] in RACES:
        map_view.start_count_in(engine)
    return [canvas(children), hud, controls, engine]


def camera(t, start):
    (x, z), heading = start
    weather = []
    if t["member"] == "managelevel4":
        weather = [
            thing("Particale", [{"type": "ParticleSystem", "shape": "box", "box_size": [40, 40, 1],
                                 "emission_rate": 500, "lifetime": 1.4, "speed": 14, "size": 0.05,
                                 "color": "#B0C4FF90", "max_particles": 800, "world_space": False}],
                  position=(0, 14, 6), euler=(90, 0, 0), active=False),
            thing("Snow", [{"type": "ParticleSystem", "shape": "box", "box_size": [40, 40, 1],
                            "emission_rate": 200, "lifetime": 6, "speed": 2, "size": 0.12, "color": "#FFFFFFE0",
                            "max_particles": 1300, "world_space": False}],
                  position=(0, 12, 6), euler=(90, 0, 0), active=False),
        ]
    weather += world_weather.camera_children(t)
    return thing("MainCamera", [
        {"type": "Camera", "field_of_view": 60, "near": 0.3, "far": 1500, "clear": "skybox"},
        # The driving camera; its four views and their tuning are the camera's own.
        {"type": "FollowCamera", "target": "/Bus1"},
    ], weather, position=(x, 6.4, z - 14), heading=heading, tag="MainCamera")


def world(t, palette, ground):
    sky = SKIES[t["sky"]]
    colour, intensity = sky["sun"]
    settings = {"type": "RenderSettingsComponent", "ambient_color": sky["ambient_color"],
                "skybox": palette(sky["skybox"]), "sun": "/Sun#Light", **sky["fog"]}
    if t["member"] in ("managelevel", "managelevel2"):
        palette("NightSky")
    return [
        thing("Sun", [{"type": "Light", "kind": "directional", "color": colour, "intensity": intensity,
                       "shadows": True}], euler=(50, 330, 0)),
        thing("Terrain", [renderer("plane", (TERRAIN, 1, TERRAIN), palette(ground)),
                          box_collider((TERRAIN, 1, TERRAIN), center=(0, -0.5, 0))]),
        thing("World", [palette.material_set(), settings, world_weather.turning_sky()]),
    ]


def gameplay_scene(path):
    t, rows = tables.load(path)
    palette = Palette()
    plans = [LevelPlan(row, t["goal"]) for row in rows]
    levels = [LevelBuilder(p, palette, f"/allLevels/L{p.number}").build() for p in plans]
    for p, level in zip(plans, levels):
        if lake := water.water_world(p, palette, f"/allLevels/L{p.number}"):
            level["children"].append(lake)
        if t["member"] == "managelevel":
            level["children"].append(count_down(p.number))
        # The bonus coin belongs where the game runs on after the finish (Finish4's wait).
        coins.dress_level(p, level, palette, f"/allLevels/L{p.number}", bonus="Finish4" in t["finish"])
        if ask := rate_us.zone(p):
            level["children"].append(ask)
    (x, z), heading = plans[0].start
    at = (x, plans[0].top + RIDE_HEIGHT, z)
    buses = [driving_screen.fit_bus(bus(k, palette, at, heading, t["goal"], bus_scripts(t)), palette)
             for k in range(1, 7)]
    ground = LOOKS[rows[0].look]["ground"]
    # The horn the traffic cars sound when they give way to the bus.
    horn = thing("horn", [{"type": "AudioSource"}, {"type": "playhorn", "impact": "horn", "audio": "/horn#AudioSource"}])
    objects = [managers(t, len(rows)), thing("allLevels", children=levels), *buses, camera(t, plans[0].start), horn,
               driving_screen.orbit_camera(), aids.beacon(palette), *world_weather.scene_objects(t, palette),
               *interface(t)]
    # The material set goes last: by then every object has named its materials.
    return t["file"], ad_objects.dress(t["scene"], scene(world(t, palette, ground) + objects), gameplay=True)


def all_scenes():
    return dict(gameplay_scene(p) for p in sorted(LEVELS.glob("*.json")))


def main() -> int:
    files = {name: dump_scene(content) for name, content in all_scenes().items()}
    return write_or_check(files, OUT, "tools/level_scenes.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
