"""Coins along the routes, the bonus coin and the finish cameras of the parking bays.

    Coins          in L<n>: a coin every COIN_SPACING metres of the route, where the bus drives
                   through it: "Coin<k>", a trigger with AwardTrigger (its award goes to the coin
                   counter) and an AudioSource playing "coin"; under it "Spin" (Rotate) turns
                   the coin model about the upright
    ParkingSpot    parking levels: "BarrierCam" across the road before the bay, which shows
                   "FinishCam1", a high view down the road over the bay, for two seconds; in
                   Night Parking also "BonusCoin" at the back of the bay, where the bus's front
                   comes to rest (AwardTrigger1: the bus stops, "FinishCam" beside the bay's
                   mouth shows it parked and the screen dims a moment under "Fade")
    HudCanvas      "Coins": the coin counter (ItemManager), the balance while driving; the
                   level-complete panel shows it again
    Canvas         "Fade" (the fade of the passenger cut-scenes): shown when the bonus coin is taken

What a coin is worth lives here; the garage's coin counter shows the saved total ("Coins").
"""
from levelgen.geometry import samples
from levelgen.objects import box_collider, renderer, thing
from levelgen.plan import FINISH_STRIP
from menu_scenes import obj, rect

COIN_VALUE = 10  # coins added by each coin on the route
BONUS_VALUE = 50  # coins added by the bonus coin at the back of a parking bay
COIN_SPACING = 30.0  # metres of route between two coins
COIN_FIRST = 22.0  # metres of route before the first coin
COIN_END_CLEAR = 20.0  # metres of route kept free of coins before its end (and before the bay's mouth)
COIN_HEIGHT = 1.6  # metres from the road to the coin's centre: at the bus's windscreen
COIN_TRIGGER = (2.4, 3.0, 2.4)  # the box the bus has to touch, standing on the road
BONUS_OFFSET = 0.2  # metres from where the finish strip begins to where the bonus coin's trigger does
BARRIER_CAM_BEFORE = 22.0  # metres before the bay's mouth the high view is triggered


def _coin(name, path, position, heading, palette, award, trigger=COIN_TRIGGER):
    """A coin standing over the road: its trigger, award script (`award`, which plays the coin's
    sound) and the spinning model. "Spin" is turned a quarter about z, so that Rotate's turn about
    its own x spins the coin's face about the upright."""
    spin = thing("Spin", [{"type": "Rotate"}], [
        thing("Coin", [renderer("coin", (1, 1, 1), [palette("CoinGold"), palette("CoinRim")])])],
        position=(0, COIN_HEIGHT, 0), euler=(0, 0, 90))
    return thing(name, [box_collider(trigger, center=(0, trigger[1] / 2, 0), trigger=True),
                        {"type": "AudioSource", "clip": "coin"}, {**award, "sound": f"{path}#AudioSource"}], [spin],
                 position=position, heading=heading)


def route_coins(plan, palette, root):
    """The coins of a level's route, or None when the route is too short for one."""
    points = samples(plan.route, 1.0)
    end = len(points) - 1 - COIN_END_CLEAR
    if plan.goal == "parking":
        end -= plan.spot[3]  # none inside the bay or at its mouth
    coins, d = [], COIN_FIRST
    while d <= end:
        (x, z), heading = points[int(d)]
        name = f"Coin{len(coins) + 1}"
        coins.append(_coin(name, f"{root}/Coins/{name}", (x, plan.top, z), heading, palette,
                           {"type": "AwardTrigger", "awardScore": COIN_VALUE}))
        d += COIN_SPACING
    return thing("Coins", children=coins) if coins else None


def bay_extras(plan, palette, spot_path, bonus):
    """What stands at a parking bay, in the bay's own space (z from the mouth, -length / 2, to the
    back, +length / 2): the high view's trigger and camera, and with `bonus` the bonus coin and
    its finish camera.

    The bonus coin lies BONUS_OFFSET deeper than the finish strip begins, so that the finish is
    always met first: a bonus coin met first would stop the bus short of the finish. It belongs
    where the game runs on after the finish (Night Parking's five seconds); elsewhere the finish
    stops the game before the coin could be met."""
    width, length = plan.spot[2], plan.spot[3]
    corner = plan.vertices[-2]
    room = ((corner[0] - plan.spot[0][0]) ** 2 + (corner[1] - plan.spot[0][1]) ** 2) ** 0.5 - length / 2
    before = min(BARRIER_CAM_BEFORE, room - 3)
    # Across the road (the trigger reaches wall to wall) on the last straight, and the camera high
    # above the road behind it, looking down along it at the bay.
    extras = [
        thing("BarrierCam", [box_collider((plan.width, 3, 1.0), center=(0, 1.5, 0), trigger=True),
                             {"type": "BarrierCam"}], position=(0, 0, -length / 2 - before)),
        thing("FinishCam1", [_camera()], position=(0, 20, -length / 2 - before - 26), euler=(32, 0, 0),
              tag="FinishCam1"),
    ]
    if bonus:
        depth = FINISH_STRIP - BONUS_OFFSET
        extras.append(_coin("BonusCoin", f"{spot_path}/BonusCoin", (0, 0, length / 2 - depth / 2), 0, palette,
                            {"type": "AwardTrigger1", "awardScore": BONUS_VALUE, "Fade": "/Canvas/Fade"},
                            trigger=(width - 0.4, COIN_TRIGGER[1], depth)))
        # Beside the mouth, looking across the bay at the parked bus.
        extras.append(thing("FinishCam", [_camera()], position=(width / 2 + 7, 4.5, -length / 2 - 6),
                            euler=(16, -35, 0), tag="FinishCam"))
    return extras


def _camera():
    """A camera drawn over the driving camera while it is switched on."""
    return {"type": "Camera", "field_of_view": 55, "near": 0.3, "far": 900, "clear": "skybox", "depth": 2,
            "enabled": False}


def coin_counter():
    """The balance in the upper right, under the level buttons."""
    return obj("Coins", [rect(-150, -156, 200, 60, anchor=(1, 1)),
                         {"type": "Panel", "sprite": "panel", "color": [0, 0, 0, 0.55], "raycast_target": False},
                         {"type": "ItemManager", "ScoreText": "/HudCanvas/Coins/Amount#Text"}], [
        obj("Icon", [rect(-62, 0, 44, 44), {"type": "Image", "sprite": "coin", "raycast_target": False}]),
        obj("Amount", [rect(22, 0, 120, 50), {"type": "Text", "text": "0", "font_size": 32, "alignment": 4,
                                               "color": [1, 0.85, 0.3, 1], "raycast_target": False}]),
    ])



def dress_level(plan, level, palette, root, bonus):
    """Adds the coins to a level root and, in a parking level, what stands at its bay."""
    if group := route_coins(plan, palette, root):
        level["children"].append(group)
    spot = next((c for c in level["children"] if c["name"] == "ParkingSpot"), None)
    if spot is not None:
        spot.setdefault("children", []).extend(bay_extras(plan, palette, f"{root}/ParkingSpot", bonus))
