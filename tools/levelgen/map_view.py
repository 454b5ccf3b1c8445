"""The large map of the level, its button and the race start's count-in.

    HudCanvas/LevelMap    tagged "map": the level's map drawn large in the middle of the screen
                          (the front end fills "Picture" with the small map's drawing). Shown as
                          the level starts, hidden 1.5 s later by hidemap; the MAP button shows and
                          hides it again
    DrivingCanvas/MapButton  beside the small map: hidemap1 on "/Level#hidemap"
    Canvas/RaceStart      Multiplayer Parking: shown when the engine is started; its DelayStart
                          holds the game for three seconds under "GET READY" (its Countdown), so
                          that the race sets off when the driver is ready
"""
from menu_scenes import button, call, obj, rect

LARGE_MAP_SIZE = 380  # pixels across at the 1280 x 720 layout
FILL = {"type": "RectLayout", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}
MAP_BUTTON = (225, -330, 70)  # from the top left corner: right of the small map, under the left indicator


def level_map():
    """The large map over the whole screen, dimming the world behind it, under the driving controls."""
    s = LARGE_MAP_SIZE
    return obj("LevelMap", [FILL, {"type": "Panel", "sprite": "panel", "color": [0, 0, 0, 0.35],
                                   "raycast_target": False}], [
        obj("Picture", [rect(0, -40, s, s), {"type": "Image", "raycast_target": False}], [
            obj("Frame", [FILL, {"type": "Image", "sprite": "map_frame", "raycast_target": False}])]),
    ], tag="map")


def map_button():
    x, y, size = MAP_BUTTON
    b = button("MapButton", "MAP", [call("/Level#hidemap", "hidemap1")], w=size, h=size, sprite="icon_gear", size=22)
    b["components"][0] = rect(x, y, size, size, anchor=(0, 1))
    return b


def level_script():
    return {"type": "hidemap"}


def count_in():
    """RaceStart, hidden until START ENGINE shows it (ObjectSwitch on "Level"): its DelayStart then
    holds the game for three seconds of real time, the screen dimmed under "GET READY"
    ("Countdown"), and hides the Countdown."""
    countdown = obj("Countdown", [FILL, {"type": "Panel", "sprite": "panel", "color": [0, 0, 0, 0.35],
                                         "raycast_target": False}], [
        obj("Text", [rect(0, -280, 600, 100), {"type": "Text", "text": "GET READY", "font_size": 64, "alignment": 4,
                                             "color": [1, 0.85, 0.3, 1], "raycast_target": False}])])
    return obj("RaceStart", [FILL, {"type": "DelayStart", "Countdown": "/Canvas/RaceStart/Countdown"}], [countdown],
               active=False)


def count_in_switch():
    """On "Level": what START ENGINE calls to begin the count-in."""
    return {"type": "ObjectSwitch", "target": "/Canvas/RaceStart"}


def start_count_in(engine_canvas):
    """Makes the engine canvas's START ENGINE begin the count-in too."""
    start = next(o for o in engine_canvas["children"] if o["name"] == "StartEngine")
    press = next(c for c in start["components"] if c["type"] == "Button")
    press["on_click"].append(call("/Level#ObjectSwitch", "Show"))
