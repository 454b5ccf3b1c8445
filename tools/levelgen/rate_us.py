"""The rate-us prompt of the gameplay scenes, for tools/level_scenes.py.

One level of every mode has a round zone across its road, a little way along the route; 3 s
after the bus drives into it (wouldYouLikeToRateUS) a small card pops up at the top of the
screen, between the corner buttons and above the level title, clear of the driving controls, the
coin counter and the goal guide, asking the player to rate the game. RATE opens the game's store page, NOT NOW puts the card away; the drive goes on underneath
either way. The card sits under the end panels, which cover it when the level ends.
"""
from levelgen.geometry import length_of, point_at
from levelgen.objects import thing

LEVEL = 3  # the level of each mode that asks: the player has won two by then
ALONG = 0.3  # how far along the route the zone stands, as a share of its length
ZONE_HEIGHT = 1.5  # the zone's middle above the road: the bus's body passes through it
STORE_PAGE = "https://busgame.example.org/games/busgame"  # the store page of this game
PANEL = "/Canvas/RateUs"


def zone(plan):
    """The trigger of level `plan` (a child of its level root), or None on the other levels."""
    if plan.number != LEVEL:
        return None
    (x, z), _, _ = point_at(plan.route, ALONG * length_of(plan.route))
    return thing("RateUsZone", [
        {"type": "SphereCollider", "radius": plan.width / 2 + 1, "is_trigger": True},
        {"type": "wouldYouLikeToRateUS", "RateUs": PANEL},
    ], position=(x, plan.top + ZONE_HEIGHT, z))


def _rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectLayout", "anchor_min": list(anchor), "anchor_max": list(anchor),
            "anchored_position": [x, y], "size_delta": [w, h]}


def _text(name, text, size, x, y, w, h):
    return {"name": name, "components": [_rect(x, y, w, h), {"type": "Text", "text": text, "font_size": size,
                                                              "alignment": 4, "raycast_target": False}]}


def _button(name, text, calls, x):
    return {"name": name, "components": [_rect(x, -24, 140, 40), {"type": "Image", "sprite": "button"},
                                         {"type": "Button", "on_click": calls}],
            "children": [_text("Label", text, 18, 0, 0, 140, 40)]}


def _pop_in():
    """The card grows in from a smaller size and settles, the first time it shows."""
    keys = [(0.0, [0.6, 0.6, 1]), (0.2, [1.06, 1.06, 1]), (0.3, [1, 1, 1])]
    return {"type": "Animator", "states": [{"name": "PopIn", "clip": {
        "name": "PopIn", "loop": False,
        "curves": [{"path": "Card", "scale": [{"time": t, "value": v} for t, v in keys]}]}}]}


# Centred at the top, between the buttons of the two top corners and above the level title: the
# question over the two buttons.
WIDTH, HEIGHT, BELOW_TOP = 340, 100, 55


def panel():
    """The card, a child of the level canvas: hidden until the zone shows it."""
    hide = {"target": f"{PANEL}#ObjectSwitch", "operation": "Hide"}
    rate = {"target": f"{PANEL}#MenuHandler", "operation": "RateUs", "argument": STORE_PAGE}
    card = {"name": "Card", "components": [_rect(0, 0, WIDTH, HEIGHT)], "children": [
        # The plate and its words let presses through to the driving screen; only the buttons take them.
        {"name": "Plate", "components": [_rect(0, 0, WIDTH, HEIGHT), {"type": "Panel", "sprite": "panel",
                                                                      "color": [0.05, 0.08, 0.12, 0.88]},
                                         {"type": "CanvasGroup", "blocks_raycasts": False}],
         "children": [_text("Question", "ENJOYING THE DRIVE?", 22, 0, 32, 320, 28),
                      _text("Ask", "Rate us: it takes a moment.", 16, 0, 8, 320, 20)]},
        _button("Rate", "RATE", [rate, hide], -78),
        _button("NotNow", "NOT NOW", [hide], 78),
    ]}
    return {"name": "RateUs", "active": False, "components": [
        _rect(0, -BELOW_TOP, WIDTH, HEIGHT, anchor=(0.5, 1)), _pop_in(),
        {"type": "ObjectSwitch", "target": PANEL},
        # Its RateUs operation opens the link the RATE button passes; the card has no profile to show.
        {"type": "MenuHandler"},
    ], "children": [card]}
