"""The garage scene "busselection" and the opponent roulette of the multiplayer lobby, for
tools/menu_scenes.py.

The garage stands the six buses of the gameplay scenes (levelgen/vehicles.py) on a turntable,
one at a time, with three cameras: the front three-quarter view for the carousel and the
paint, a low side view for the rims and stickers, a rear view for the back flag. The canvas
holds the carousel arrows, the lock image, one unlock tag per bus (a rewarded video unlocks a
locked bus), the panel that leads on from an unlocked bus (paint, free drive, career), the coin
counter with its two coin videos (one for 150 coins, and the video ladder), and the
customisation panels: body-colour swatches, rims, stickers and flag liveries.
"""
import math

from levelgen.looks import Palette
from levelgen.objects import renderer, thing
from levelgen.plan import RIDE_HEIGHT
from levelgen.vehicles import show_bus
from menu_scenes import button, call, canvas, label, loading_overlay, obj, panel, rect, scene, title

GARAGE = "/Garage#PlayerScroller"
HUB = "/Hub#sceneManager"
CHOOSER = "/Chooser#carrearSelection"
BUS_NAMES = ["CITY BUS", "COACH", "MINIBUS", "DOUBLE DECKER", "ARTICULATED BUS", "SCHOOL BUS"]

# Body-colour swatches: each paints the bus on show with its own image colour.
SWATCHES = [("Red", [0.83, 0.18, 0.18, 1]), ("Orange", [0.94, 0.49, 0.1, 1]), ("Yellow", [0.98, 0.8, 0.15, 1]),
            ("Green", [0.22, 0.62, 0.3, 1]), ("Teal", [0.0, 0.54, 0.5, 1]), ("Blue", [0.18, 0.42, 0.82, 1]),
            ("Purple", [0.48, 0.25, 0.75, 1]), ("White", [0.93, 0.93, 0.93, 1]), ("Black", [0.1, 0.1, 0.11, 1])]
FLAG_OPERATIONS = ["AmericaF", "BrazilF", "ChinaF", "GermanyF", "IndiaF", "JapanF", "NatoF", "PakF", "RussiaF",
                   "BlueColorF"]
FLAG_LABELS = ["AMERICA", "BRAZIL", "CHINA", "GERMANY", "INDIA", "JAPAN", "NATO", "PAKISTAN", "RUSSIA", "PLAIN"]

# Where each garage camera stands and what it looks at.
# The side view stands far enough back to take in the longest bus (15 m) at 4:3 as well.
CAMERAS = {"Camra1": ((8.5, 3.8, 10.5), (0, 1.0, -0.5)), "Camra2": ((15.0, 0.8, 0.0), (0, 1.5, 0.0)),
           "Camra3": ((-5.0, 3.8, -16.0), (0, 1.6, -3.0))}


def look_at(eye, target):
    """Euler angles (degrees) that turn +Z from `eye` towards `target`."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return pitch, yaw, 0


def clear_panel(name, children, active=False):
    """A panel that only groups its widgets: nothing drawn, presses pass through to what is behind."""
    return obj(name, [{"type": "Panel", "sprite": "", "color": [0, 0, 0, 0], "raycast_target": False}], children,
               active)


def stage(palette):
    buses = [show_bus(k, palette, (0, RIDE_HEIGHT, 0), 0) for k in range(1, 7)]
    cameras = [thing(name, [{"type": "Camera", "field_of_view": 50, "near": 0.3, "far": 200, "clear": "color",
                             "background": "#2B3038"}], position=eye, euler=look_at(eye, target), tag="MainCamera",
                     active=(name == "Camra1"))
               for name, (eye, target) in CAMERAS.items()]
    return [
        thing("Sun", [{"type": "Light", "kind": "directional", "color": "#FFF4E0", "intensity": 1.1,
                       "shadows": True}], euler=(45, 320, 0)),
        thing("Fill", [{"type": "Light", "kind": "point", "color": "#B8C8FF", "intensity": 1.2, "range": 40}],
              position=(-8, 6, 8)),
        thing("Floor", [renderer("plane", (80, 1, 80), palette("Asphalt"))]),
        thing("Turntable", [renderer("cylinder", (18, 0.1, 18), palette("Kerb"))], position=(0, 0.05, 0)),
        thing("Stage", children=buses),
        *cameras,
        thing("animcan", [{"type": "Camera", "field_of_view": 50, "clear": "depth", "depth": 1}],
              position=(0, 12, 24), euler=look_at((0, 12, 24), (0, 1, 0))),
    ]


def showroom(palette, eye, target, background, show_chosen):
    """The 3D bus behind a menu: the six buses on a slowly turning stage under a sun, one camera.
    With `show_chosen` the bus chosen in the hub is the one on show; else the carousel picks."""
    buses = [show_bus(k, palette, (0, RIDE_HEIGHT, 0), 0) for k in range(1, 7)]
    return [
        thing("Sun", [{"type": "Light", "kind": "directional", "color": "#FFF4E0", "intensity": 1.15,
                       "shadows": True}], euler=(50, 320, 0)),
        # The fill light rides on the camera, as a photographer's lamp does.
        thing("Fill", [{"type": "Light", "kind": "point", "color": "#C8D8FF", "intensity": 1.0, "range": 40},
                       {"type": "MoveCameraToCharacter", "Target": "/ShowroomCamera"}], position=eye),
        thing("Floor", [renderer("plane", (120, 1, 120), palette("Asphalt"))]),
        # The bus on show sounds its horn as the screen opens.
        thing("Stage", [{"type": "Turntable", "degrees_per_second": 10},
                        {"type": "ShowroomBus", "vehicles": [f"/Stage/Bus{k}" for k in range(1, 7)],
                         "showChosen": show_chosen},
                        {"type": "AudioSource"}, {"type": "playaudio", "message": "bus_horn"}],
              children=[thing("Turntable", [renderer("cylinder", (18, 0.1, 18), palette("Kerb")),
                                            round_platform_collider(9.0, 0.1)],
                              position=(0, 0.05, 0)), *buses]),
        # Stands where the showroom puts it relative to the stage.
        thing("ShowroomCamera", [{"type": "Camera", "field_of_view": 45, "near": 0.3, "far": 300, "clear": "color",
                                  "background": background},
                                 {"type": "FallowPlayer", "Player": "/Stage", "Offest": list(eye)}],
              position=eye, euler=look_at(eye, target), tag="MainCamera"),
    ]


def round_platform_collider(radius, height, sides=24):
    """The turntable's shape: the convex hull of a many-sided disc (local space, centred)."""
    ring = [(radius * math.cos(2 * math.pi * k / sides), radius * math.sin(2 * math.pi * k / sides))
            for k in range(sides)]
    vertices = [[round(x, 4), y, round(z, 4)] for y in (-height / 2, height / 2) for x, z in ring]
    return {"type": "MeshCollider", "convex": True, "mesh": {"vertices": vertices, "indices": []}}


def showroom_objects(eye, target, background, show_chosen, extras=()):
    """The showroom of a menu scene: its objects before the canvas and its material set after.
    Each of `extras` makes more objects of the scene from the palette."""
    palette = Palette()
    objects = showroom(palette, eye, target, background, show_chosen)
    for make in extras:
        objects += make(palette)
    materials = thing("Materials", [palette.material_set(), {"type": "RenderSettingsComponent",
                                                             "ambient_color": "#6A7280", "sun": "/Sun#Light"}])
    return objects, materials


def every_bus(component, operation):
    """One call per bus of the stage: a livery button restyles whichever bus is on show."""
    return [call(f"/Stage/Bus{k}/{component}", operation) for k in range(1, 7)]


def main_menu():
    tags = []
    for k, name in enumerate(BUS_NAMES):
        tags.append(panel(f"Tag{k + 1}", [
            obj("Label", [rect(0, 28, 560, 40), {"type": "Text", "text": f"{name}: LOCKED", "font_size": 28,
                                                  "alignment": 4, "raycast_target": False}]),
            button("Unlock", "WATCH A VIDEO TO UNLOCK", [call(GARAGE, "ShowRewardedVideo", "Car")], y=-25, w=420,
                   h=60, size=24),
        ], color=[0, 0, 0, 0.7]))
        tags[-1]["components"].insert(0, rect(0, -220, 600, 130))
    next_panel = obj("NextPanel", [rect(0, -230, 1000, 100)], [
        button("Paint", "PAINT & FLAGS", [call(GARAGE, "Custimization")], x=-340, w=300, h=80),
        button("FreeDrive", "FREE DRIVE", [call(HUB, "carrearchose"), call(CHOOSER, "freemode")], w=300, h=80),
        button("Career", "CAREER", [call(HUB, "carrearchose"), call(CHOOSER, "carrearmode")], x=340, w=300, h=80),
    ])
    coins = obj("CoinBar", [rect(480, 300, 260, 60), {"type": "Image", "sprite": "bar"}], [
        obj("Caption", [rect(-60, 0, 120, 40), {"type": "Text", "text": "COINS", "font_size": 24, "alignment": 4,
                                                 "raycast_target": False}]),
        obj("Amount", [rect(60, 0, 120, 40), {"type": "Text", "text": "0", "font_size": 28, "alignment": 4,
                                               "raycast_target": False}]),
    ])
    # A rewarded video for coins, under the counter (RewardedButton binds its own button).
    free_coins = obj("FreeCoins", [rect(480, 230, 260, 60), {"type": "Image", "sprite": "button"}, {"type": "Button"},
                                   {"type": "RewardedButton", "reward": 0}], [label("+150 COINS: VIDEO", 22)])
    return clear_panel("MainMenu", [
        title("GARAGE", w=600),  # clear of the coin counter in the corner
        button("Prev", "<", [call(GARAGE, "ChangePlayerCar_Back")], x=-560, y=20, w=100, h=100, size=48),
        button("Next", ">", [call(GARAGE, "ChangePlayerCar_Next")], x=560, y=20, w=100, h=100, size=48),
        obj("LockImage", [rect(0, 40, 140, 140), {"type": "Image", "sprite": "lock", "raycast_target": False}],
            active=False),
        obj("Tags", [rect(0, 0, 1280, 720)], tags),
        next_panel,
        coins,
        free_coins,
        video_ladder(),
        button("Back", "BACK", [call(GARAGE, "BackFromGarage")], x=-540, y=-310, w=180),
        # Home by way of the loading screen that follows the garage in the build list.
        button("Home", "HOME", [call(GARAGE, "NextFromGarage")], x=540, y=-310, w=180),
    ], active=True)


LADDER = "/Ladder#DozenVideoManager"
LADDER_COINS = [50, 100, 250]  # what each rung of the video ladder pays, in order


def video_ladder():
    """Videos in a row, each rung paying more: only the next rung can be pressed (DozenVideoManager)."""
    # In the top left corner, clear of the title and the carousel arrows.
    rungs = [button(f"Rung{i + 1}", f"+{coins}", [call(LADDER, "ShowRewardedVideoAd")], x=-560 + 100 * i, y=240,
                    w=90, h=56, size=22) for i, coins in enumerate(LADDER_COINS)]
    caption = obj("Caption", [rect(-460, 300, 300, 40), {"type": "Text", "text": "VIDEO LADDER", "font_size": 22,
                                                          "alignment": 4, "raycast_target": False}])
    return obj("Ladder", [rect(0, 0, 1280, 720)], [caption, *rungs])


def row(names, y, width, gap=10):
    """x positions of a centred row of buttons `width` wide."""
    n = len(names)
    return [((i - (n - 1) / 2) * (width + gap), y) for i in range(n)]


def customisation():
    swatches = []
    for (name, colour), (x, y) in zip(SWATCHES, row(SWATCHES, -225, 90)):
        path = f"/Canvas/Customisation/Colours/{name}"
        swatches.append(obj(name, [rect(x, y, 90, 90), {"type": "Image", "color": colour},
                                   {"type": "Button", "on_click": [call(GARAGE, "PlayerBodyColorChnage", path)]}]))
    # Sticker n is picked by the same operation as flag n (ChangeCarColor2 swaps sprites Player1..9).
    # Both sides of the bus take the sticker: ChangeCarColor2 on the right, ChangeCarColor3 on the left.
    stickers = [button(f"Sticker{n}", "", every_bus("Sticker#ChangeCarColor2", FLAG_OPERATIONS[n - 1])
                       + every_bus("StickerLeft#ChangeCarColor3", FLAG_OPERATIONS[n - 1]),
                       x=x, y=y, w=100, h=70, sprite=f"Player{n}") for n, (x, y) in zip(range(1, 10), row(range(9), -225, 100))]
    flags = []
    for n, ((x, y), text) in enumerate(zip(row(FLAG_LABELS, -225, 112), FLAG_LABELS), start=1):
        calls = every_bus("Livery#ChangeCarColor", FLAG_OPERATIONS[n - 1])
        if n <= 9:
            calls += every_bus("BackFlag#ChangeCarColor1", FLAG_OPERATIONS[n - 1])
        flags.append(button(f"Flag{n}", text, calls, x=x, y=y, w=112, h=70, size=18))
    tabs = [("ColourTab", "COLOUR", "ColorSelection"), ("RimTab", "RIMS", "Rim"),
            ("StickerTab", "STICKERS", "SpritCusti"), ("FlagTab", "FLAGS", "Flag")]
    return clear_panel("Customisation", [
        title("PAINT & FLAGS"),
        # The tab row below the title (which ends at y 220).
        *[button(name, text, [call(GARAGE, op)], x=x, y=175, w=220, h=60)
          for (name, text, op), (x, _) in zip(tabs, row(tabs, 175, 220, 20))],
        clear_panel("Colours", swatches, active=True),
        # The note on a dark plate: the turntable under the bus is light.
        clear_panel("Rims", [obj("Note", [rect(0, -225, 700, 60), {"type": "Image", "sprite": "panel",
                                                                  "color": [0.08, 0.1, 0.14, 0.85],
                                                                  "raycast_target": False}],
                                 [label("CHROME RIMS FITTED", 28)])]),
        clear_panel("Stickers", stickers),
        clear_panel("Flags", flags),
        # Done keeps the paint: the colour of the bus on show is captured for the carousel and the levels.
        button("Done", "DONE", [call(GARAGE, "SelectVehicle"), call(GARAGE, "Back")], x=540, y=-310, w=180),
    ])


def busselection():
    palette = Palette()
    c = "/Canvas"
    objects = stage(palette)
    garage = {"type": "PlayerScroller", "playerCars": [f"/Stage/Bus{k}" for k in range(1, 7)],
              "priceCar": [f"{c}/MainMenu/Tags/Tag{k}" for k in range(1, 7)],
              "nextPanel": f"{c}/MainMenu/NextPanel", "lockImage": f"{c}/MainMenu/LockImage",
              "MainMenu": f"{c}/MainMenu", "Custimizationpanel": f"{c}/Customisation",
              "ColorSelections": f"{c}/Customisation/Colours", "RimColor": f"{c}/Customisation/Rims",
              "SpriteCustimization": f"{c}/Customisation/Stickers", "FlagCustimization": f"{c}/Customisation/Flags",
              "Camra1": "/Camra1", "Camra2": "/Camra2", "Camra3": "/Camra3"}
    hub = {"type": "sceneManager", "loading": f"{c}/Loading",
           **{field: f"/Stage/Bus{k}" for k, field in
              enumerate(["Player", "Player1", "Player2", "Player3", "Player4", "Player5"], start=1)}}
    return scene([
        obj("Garage", [garage]),
        obj("Hub", [hub]),
        obj("Chooser", [{"type": "carrearSelection"}]),
        obj("Coins", [{"type": "ItemManager", "ScoreText": f"{c}/MainMenu/CoinBar/Amount#Text"}]),
        obj("Ladder", [{"type": "DozenVideoManager", "rewardList": LADDER_COINS,
                        "rewardedVideoButtons": [f"{c}/MainMenu/Ladder/Rung{k}#Button"
                                                 for k in range(1, len(LADDER_COINS) + 1)]}]),
        *objects,
        canvas([main_menu(), customisation(), loading_overlay()]),
        # The material set goes last: by then every object has named its materials.
        thing("Materials", [palette.material_set(), {"type": "RenderSettingsComponent", "ambient_color": "#5A6270",
                                                     "sun": "/Sun#Light"}]),
    ])


def opponent_roulette():
    """The lobby's roulette: seven portraits filling in turn until one is drawn."""
    portraits = ["avatar_driver", "avatar_conductor", "avatar_tourist"]
    images = [obj(f"Portrait{k + 1}", [rect(x, 60, 120, 120),
                                       {"type": "Image", "sprite": portraits[k % 3], "fill_method": 3,
                                        "fill_amount": 0, "raycast_target": False}])
              for k, (x, _) in enumerate(row(range(7), 60, 120, 20))]
    return obj("Opponents", [rect(0, 0, 1280, 720),
                             {"type": "ShuffleCharacters",
                              "playerImages": [f"/Canvas/MultiPlayerSelect/Opponents/Portrait{k}#Image"
                                               for k in range(1, 8)],
                              "minDuration": 2.5, "maxDuration": 4.0, "spriteChangeDuration": 0.15}],
               [obj("Searching", [rect(0, 170, 600, 40), {"type": "Text", "text": "FINDING AN OPPONENT...",
                                                          "font_size": 28, "alignment": 4, "raycast_target": False}]),
                *images])
