"""The driving aids of every gameplay scene: what tells the driver how fast, in which gear, where
to and why the level was lost.

    HudCanvas         under the driving controls (order -3), shown from the start:
      Speedometer     a round dial: needle, ticks, the speed in km/h (Speedometer) and the gear mark
      MiniMap         the level's roads, stops, spot and route with the bus's arrow on them
      Guide           tagged "Arrow": an arrow turning with the bearing of the next goal from the
                      bus's heading, the goal's name and its distance (TargetArrow on "Level")
      BayGuide        parking scenes: metres to the bay's entry line, then to its stop line, and
                      "IN THE BAY" in green once the bus is wholly inside (ParkingGuide on "Level")
      Clock           Night Parking: the time left on the level's clock (Timer)
    GoalBeacon        a tall glowing column that the target arrow stands over the goal
    BayLines          on each parking spot: its painted outline, turned green by the parking guide
    Reason            on the fail panels: why the level was lost (FailReason)

The failure scripts of the level content name their cause: game-over zones in the water and
under a raised road (gameover), and the opponents (EnemyCar) show the level's fail panel.
"""
import math

from levelgen.objects import renderer, thing
from menu_scenes import canvas, obj, rect

# The speedometer's dial, from the bottom right corner (the gear buttons stand under it).
DIAL_X, DIAL_Y, DIAL_SIZE, DIAL_TOP_SPEED = -340, 300, 200, 60
# The small map of the route, from the top left corner.
MAP_X, MAP_Y, MAP_SIZE = 100, -390, 160
HUD_ORDER = -3  # below the driving controls (-2) and the level's own panels (0)
FAIL_PANEL = "/Canvas/LevelFailed"
CLOCK_TEXT = "/HudCanvas/Clock/Value#Text"  # where the Night Parking clock (Timer) shows the time left
BAY_LINE_WIDTH, BAY_LINE_HEIGHT = 0.18, 0.02
BEACON_HEIGHT, BEACON_WIDTH = 30.0, 1.6
# gameover's causes (FailCause): which kind of game-over zone it is.
WATER, FALL = 3, 4


def _text(text, size, alignment=4, color=None):
    t = {"type": "Text", "text": text, "font_size": size, "alignment": alignment, "raycast_target": False}
    if color:
        t["color"] = color
    return t


def _box(name, x, y, w, h, anchor, children, script=None, **extra):
    """A dark, see-through box of the HUD at (x, y) from its anchor, with its script if any."""
    comps = [rect(x, y, w, h, anchor=anchor),
             {"type": "Panel", "sprite": "panel", "color": [0, 0, 0, 0.55], "raycast_target": False}]
    if script:
        comps.append(script)
    return obj(name, comps, children, **extra)


def _speedometer():
    """A round dial left of the pedals, above the gear buttons: ticks and numbers every 10 km/h, a
    needle, the speed in digits under its hub and the gear mark (on the driving canvas) above it."""
    d = DIAL_SIZE
    numbers = []
    for i in range(DIAL_TOP_SPEED // 10 + 1):
        a = math.radians(-120 + 240 * i * 10 / DIAL_TOP_SPEED)
        x, y = 0.29 * d * math.sin(a), 0.29 * d * math.cos(a)
        numbers.append(obj(f"Mark{i * 10}", [rect(round(x, 1), round(y, 1), 36, 22), _text(str(i * 10), 15)]))
    return obj("Speedometer", [rect(DIAL_X, DIAL_Y, d, d, anchor=(1, 0)),
                               {"type": "Image", "sprite": "dial", "raycast_target": False},
                               {"type": "Speedometer", "speed": "/HudCanvas/Speedometer/Value#Text",
                                "needle": "/HudCanvas/Speedometer/Needle", "top_speed": DIAL_TOP_SPEED}], [
        obj("Numbers", [], numbers),
        obj("Value", [rect(0, -0.19 * d, 62, 36), _text("0", 32)]),
        obj("Unit", [rect(0, -0.34 * d, 60, 20), _text("km/h", 14, color=[0.75, 0.8, 0.88, 1])]),
        obj("Needle", [{"type": "Image", "sprite": "needle", "raycast_target": False}]),
    ])


def _guide():
    """Under the level title at the top: the arrow, the goal's name and its distance."""
    return _box("Guide", 0, -205, 300, 80, (0.5, 1), [
        obj("Arrow", [rect(-105, 0, 64, 64), {"type": "Image", "sprite": "arrow", "raycast_target": False}]),
        obj("Goal", [rect(35, 16, 200, 30), _text("", 24)]),
        obj("Distance", [rect(35, -16, 200, 30), _text("", 28)]),
    ], tag="Arrow", active=False)


def _bay_guide():
    return _box("BayGuide", 0, -275, 300, 50, (0.5, 1), [obj("Distance", [rect(0, 0, 280, 44), _text("", 28)])],
                active=False)


def _clock():
    """In the upper left, under the driving buttons (where the passenger scene has its count-down)."""
    return _box("Clock", 150, -156, 220, 70, (0, 1), [
        obj("Caption", [rect(-55, 0, 100, 60), _text("TIME", 24)]),
        obj("Value", [rect(50, 0, 100, 60), _text("", 34)]),
    ])


def _mini_map():
    """Left of the screen between the indicator and the steering wheel: the level's map, drawn by
    the front end when the level is set up, with the bus's arrow moving over it (north up)."""
    return obj("MiniMap", [rect(MAP_X, MAP_Y, MAP_SIZE, MAP_SIZE, anchor=(0, 1)),
                           {"type": "Image", "raycast_target": False}], [
        obj("Frame", [{"type": "Image", "sprite": "map_frame", "raycast_target": False}]),
        obj("Marker", [rect(0, 0, 22, 22), {"type": "Image", "sprite": "map_bus", "raycast_target": False}]),
    ], active=False)


def hud_canvas(t):
    children = [_speedometer(), _guide(), _mini_map()]
    if t["goal"] == "parking":
        children.append(_bay_guide())
    if t["scene"] == "parkingmood 2":
        children.append(_clock())
    return canvas(children, name="HudCanvas", sort_order=HUD_ORDER)


def level_scripts(t):
    """The aids' scripts beside the level setup on "Level": they read the level it shows."""
    scripts = [{"type": "TargetArrow", "guide": "/HudCanvas/Guide", "arrow": "/HudCanvas/Guide/Arrow",
                "label": "/HudCanvas/Guide/Goal#Text", "distance": "/HudCanvas/Guide/Distance#Text",
                "beacon": "/GoalBeacon"}]
    if t["goal"] == "parking":
        scripts.append({"type": "ParkingGuide", "guide": "/HudCanvas/BayGuide",
                        "distance": "/HudCanvas/BayGuide/Distance#Text", "paint": "BayLine",
                        "parked_paint": "BayLineParked"})
    return scripts


def beacon(palette):
    column = thing("Column", [renderer("cylinder", (BEACON_WIDTH, BEACON_HEIGHT, BEACON_WIDTH), palette("Beacon"))],
                   position=(0, BEACON_HEIGHT / 2, 0))
    return thing("GoalBeacon", children=[column], active=False)


def bay_lines(width, length, palette):
    """The bay's outline painted on its plane: both sides, the entry line and the stop line."""
    m = palette("BayLine")
    palette("BayLineParked")  # what the parking guide paints them while the bus is inside
    w = BAY_LINE_WIDTH
    y = BAY_LINE_HEIGHT / 2 + 0.005
    lines = [("Left", (-(width - w) / 2, 0), (w, length)), ("Right", ((width - w) / 2, 0), (w, length)),
             ("Entry", (0, -(length - w) / 2), (width, w)), ("Stop", (0, (length - w) / 2), (width, w))]
    return thing("BayLines", children=[
        thing(name, [renderer("box", (sx, BAY_LINE_HEIGHT, sz), m)], position=(x, y, z))
        for name, (x, z), (sx, sz) in lines])


def fail_reason(panel):
    """Adds the reason line to a fail panel, over its frame, between its icon and its buttons."""
    path = f"/Canvas/{panel['name']}"
    panel["children"].insert(1, obj("Reason", [rect(0, -20, 680, 50), _text("", 30, color=[1, 0.85, 0.6, 1])]))
    panel["components"].append({"type": "FailReason", "reason": f"{path}/Reason#Text"})
    return panel


def game_over(cause):
    """The script of a game-over zone: the level's fail panel, with the zone's kind as the reason."""
    return {"type": "gameover", "over1": FAIL_PANEL, "cause": cause}


def opponent_finish():
    """An opponent that reaches the parking spot first ends the level."""
    return {"type": "EnemyCar", "LevelFailed": FAIL_PANEL}
