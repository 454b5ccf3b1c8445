"""The large map of the level, its button and the race start's count-in.

    HudCanvas/LevelMap    tagged "map": the level's map drawn large in the middle of the screen
                          (the front end fills "Picture" with the small map's drawing). Shown as
                          the level starts, hidden 1.5 s later by hidemap; the MAP button shows and
                          hides it again
    DrivingCanvas/MapButton  beside the small map: hidemap1 on "/Level#hidemap"
    Canvas/Countdown      Multiplayer Parking: "GET READY" while DelayStart ("RaceStart" in each
                          level root) holds the game for three seconds, so that the opponents and
                          the bus start together
"""
from menu_scenes import button, call, obj, rect

LARGE_MAP_SIZE = 380  # pixels across at the 1280 x 720 layout
MAP_BUTTON = (225, -330, 70)  # from the top left corner: right of the small map, under the left indicator


def level_map():
    """The large map, over the world and under the driving controls."""
    s = LARGE_MAP_SIZE
    return obj("LevelMap", [rect(0, -40, s + 24, s + 24),
                            {"type": "Panel", "sprite": "panel", "color": [0, 0, 0, 0.6], "raycast_target": False}], [
        obj("Picture", [rect(0, 0, s, s), {"type": "Image", "raycast_target": False}]),
        obj("Frame", [rect(0, 0, s, s), {"type": "Image", "sprite": "map_frame", "raycast_target": False}]),
    ], tag="map")


def map_button():
    x, y, size = MAP_BUTTON
    b = button("MapButton", "MAP", [call("/Level#hidemap", "hidemap1")], w=size, h=size, sprite="icon_gear", size=22)
    b["components"][0] = rect(x, y, size, size, anchor=(0, 1))
    return b


def level_script():
    return {"type": "hidemap"}


def count_in():
    """The panel DelayStart hides when its three seconds are over."""
    return obj("Countdown", [rect(0, -270, 520, 120),
                             {"type": "Panel", "sprite": "panel", "color": [0, 0, 0, 0.65], "raycast_target": False}], [
        obj("Text", [rect(0, 0, 500, 100), {"type": "Text", "text": "GET READY", "font_size": 56, "alignment": 4,
                                            "color": [1, 0.85, 0.3, 1], "raycast_target": False}])])


def race_start():
    """In each level root: DelayStart starts when the level setup shows the level, so the count-in
    holds the level as it is laid out, the bus on its start marker."""
    return {"name": "RaceStart", "components": [{"type": "DelayStart", "Countdown": "/Canvas/Countdown"}]}
