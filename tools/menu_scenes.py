#!/usr/bin/env python3
"""Writes the menu scenes of the game and the build list into content/scenes/.

The scenes are plain data; this script only saves typing: level panels have one button per
level, so they are laid out in loops here. The six gameplay scenes of the build list are written
by tools/level_scenes.py. Run it after changing it and commit its output:
    python3 tools/menu_scenes.py           # rewrite the scenes
    python3 tools/menu_scenes.py --check   # exit 1 if a committed scene differs from the output
"""
import json
import pathlib
import sys

import startup_records  # beside this script
from levelgen import ads as ad_objects  # noqa: E402
from levelgen import table as level_tables  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "scenes"
# Levels of each gameplay scene, from its level table: one level button each, on one panel per
# section of the levels.
LEVELS = level_tables.level_counts(OUT.parent / "levels")
PASSENGER_SECTIONS = level_tables.level_sections(OUT.parent / "levels")["scene 1"]
PASSENGER_PANELS = ("PassengerMood1", "PassangerMood2")  # the hub's panels of the two sections

# Build order: index -> (scene name, file). The gameplay scenes follow the hub in the order of the
# game's mode table (src/progress/modes.hpp); a content test checks that the two agree.
BUILD = [
    ("startup", "startup.json"),
    ("Home1", "home1.json"),
    ("selection_scene", "selection_scene.json"),  # the mode hub
    ("scene 1", "scene_1.json"),
    ("parkingmood", "parkingmood.json"),
    ("parkingmood 2", "parkingmood_2.json"),
    ("offroadparking", "offroadparking.json"),
    ("parkingmood 1", "parkingmood_1.json"),
    ("parkingmood 3", "parkingmood_3.json"),
    ("mainmenu", "mainmenu.json"),
    ("busselection", "busselection.json"),
    ("menuloading", "menuloading.json"),  # after the garage: its HOME steps on to it
    ("GamePlay", "gameplay.json"),
    ("main_menu", "main_menu.json"),
    ("playarea 2", "playarea_2.json"),
]

# ---------------------------------------------------------------------------------------------
# UI building blocks


def obj(name, components=(), children=(), active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5)):
    return {"type": "RectLayout", "anchor_min": list(anchor), "anchor_max": list(anchor),
            "anchored_position": [x, y], "size_delta": [w, h]}


def call(target, operation, argument=None):
    c = {"target": target, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def label(text, size=28, name="Label"):
    return obj(name, [{"type": "Text", "text": text, "font_size": size, "alignment": 4, "raycast_target": False}])


def button(name, text, calls, x=0, y=0, w=240, h=70, interactable=True, active=True, children=(),
           sprite="button", size=28):
    comps = [rect(x, y, w, h), {"type": "Image", "sprite": sprite},
             {"type": "Button", "interactable": interactable, "on_click": list(calls)}]
    return obj(name, comps, [label(text, size)] + list(children), active)


QUALITY_CHOICES = [("QualityAuto", "QUALITY: AUTO"), ("QualityLow", "QUALITY: LOW"),
                   ("QualityMedium", "QUALITY: MEDIUM"), ("QualityHigh", "QUALITY: HIGH")]


def quality_choice(parent):
    """The render quality: four buttons in one place, the stored choice's shown; each press
    moves on to the next (QualitySetting)."""
    path = f"{parent}/Quality"
    return obj("Quality", [rect(0, -100, 400, 70),
                           {"type": "QualitySetting", "choices": [f"{path}/{n}" for n, _ in QUALITY_CHOICES]}],
               [button(n, text, [call(f"{path}#QualitySetting", "next")], w=400, active=(i == 0))
                for i, (n, text) in enumerate(QUALITY_CHOICES)])


def sound_switch(parent, hub):
    """The settings' sound switch: a tick while sound is on; switching it calls the hub's
    soundon or soundoff, and the hub shows the player's choice when its scene starts."""
    path = f"{parent}/Sound"
    return obj("Sound", [rect(0, 0, 360, 70), {"type": "Image", "sprite": "button"},
                         {"type": "Toggle", "is_on": True, "graphic": f"{path}/Check/Tick#Image",
                          "on_turned_on": [call(hub, "soundon")], "on_turned_off": [call(hub, "soundoff")]}],
               [obj("Label", [rect(30, 0, 260, 60), {"type": "Text", "text": "SOUND", "font_size": 28,
                                                      "alignment": 4, "raycast_target": False}]),
                obj("Check", [rect(-140, 0, 44, 44), {"type": "Image", "sprite": "field", "raycast_target": False}],
                    [obj("Tick", [rect(0, 0, 36, 36), {"type": "Image", "sprite": "tick", "raycast_target": False}])])])


def panel(name, children, active=False, sprite="panel", color=None, raycast_target=True):
    image = {"type": "Panel", "sprite": sprite}
    if color:
        image["color"] = color
    if not raycast_target:
        image["raycast_target"] = False
    return obj(name, [image], children, active)


def title(text, y=255, w=900):
    return obj("Title", [rect(0, y, w, 70), {"type": "Text", "text": text, "font_size": 44, "alignment": 4,
                                                 "raycast_target": False}])


def canvas(children, name="Canvas", sort_order=0):
    # Expand: all of the 1280x720 layout stays on screen at any aspect ratio (4:3 tablets get
    # room above and below, 19.5:9 phones at the sides), and corner-anchored widgets follow the
    # screen's corners.
    return obj(name, [{"type": "Canvas", "reference_size": [1280, 720], "screen_match_mode": 1,
                       "sort_order": sort_order}], children)


def scene(objects):
    return {"format": 1, "objects": objects}


def grid_position(i, columns, dx=150, dy=110, top=170):
    """Centre of cell i of a grid of `columns` centred on the screen, rows from `top` down."""
    col, row = i % columns, i // columns
    return (col - (columns - 1) / 2) * dx, top - row * dy


def loading_overlay(path_name="Loading"):
    return panel(path_name, [label("LOADING...", 48)], active=False, sprite="loading",
                 color=[0, 0, 0, 0.85])


# ---------------------------------------------------------------------------------------------
# Scenes


def startup():
    # The long-lived records, each on an object of its own: a later copy of a record destroys
    # its own object, and that must not take another record with it. The first instance of each
    # makes its object survive scene loads; copies from a reloaded start-up scene do not.
    return scene([
        obj("GameTunner", [{"type": "GameTunner", **startup_records.game_tunner()}]),
        obj("AdsDataManager", [{"type": "AdsDataManager", **startup_records.ads_data_manager()}]),
        obj("OfflineAdDealer", [{"type": "OfflineAdDealer", **startup_records.offline_ads_dealer()}]),
        canvas([
            panel("Background", [], active=True, sprite="splash"),
            # The bar's track, and the fill that grows over it from the left.
            obj("LoadingBar", [rect(0, -250, 800, 30), {"type": "Image", "sprite": "bar"}], [
                obj("Fill", [rect(0, 0, 794, 24), {"type": "Image", "color": [0.96, 0.72, 0.18, 1],
                                                    "fill_method": 1, "fill_amount": 0}]),
            ]),
            obj("LoadingText", [rect(0, -200, 600, 40), {"type": "Text", "text": "Loading... ( 0% )",
                                                          "font_size": 28, "alignment": 4}]),
        ]),
        # The scenes load in a few milliseconds, so the bar is a short sign that the game has
        # started rather than a wait: it reaches 90 % (and the home screen opens) after 0.45 s
        # of the first frames, however few of them a slow device draws in that time.
        obj("Setup", [{"type": "RemoteSetup", "isControllingLoading": False,
                       "isControllingLoadingAnimation": True, "loadingTime": 0.5,
                       "loadingImg": "/Canvas/LoadingBar/Fill#Image",
                       "loadingText": "/Canvas/LoadingText#Text"}]),
    ])


def home1():
    from garage_scene import showroom_objects  # beside this script; it builds on the helpers above
    import home_showroom
    # The chosen bus turns slowly on its stage, below and behind the Play button; a house-ad blimp
    # floats behind it.
    stage, materials = showroom_objects((-9, 6.5, 22), (-2.5, 5.2, 0), "#7EC0EE", True,
                                        [lambda p: [home_showroom.house_ad_blimp(p)],
                                         lambda p: home_showroom.confetti()])
    h = "/Home#HomeHandler"
    m = "/Home#MenuHandler"
    avatars = ["avatar_driver", "avatar_conductor", "avatar_tourist"]
    flags = ["flag_red", "flag_green", "flag_blue"]
    choices = [button(f"Avatar{i + 1}", "", [call(m, "PlayerIconChnagers", f"/Canvas/PlayerInfoPanel/Avatar{i + 1}")],
                      x=-200 + 200 * i, y=30, w=140, h=140, sprite=a) for i, a in enumerate(avatars)]
    flag_choices = [button(f"Flag{i + 1}", "", [call(m, "ChnageFlagImages", f"/Canvas/PlayerInfoPanel/Flag{i + 1}")],
                           x=-200 + 200 * i, y=-130, w=140, h=90, sprite=f) for i, f in enumerate(flags)]
    return scene([
        obj("Home", [
            {"type": "HomeHandler", "btnSoundOff": "/Canvas/HomePanel/SoundOff", "btnSoundOn": "/Canvas/HomePanel/SoundOn",
             "ExitPanel": "/Canvas/ExitPanel", "HomePanel": "/Canvas/HomePanel",
             "PlayerInfoPanel": "/Canvas/PlayerInfoPanel", "loadingPanel": "/Canvas/Loading"},
            {"type": "MenuHandler", "HomePanel": "/Canvas/HomePanel", "PlayerInfo": "/Canvas/PlayerInfoPanel",
             "FlagIcon": ["/Canvas/HomePanel/Profile/Flag#Image", "/Canvas/PlayerInfoPanel/CurrentFlag#Image"],
             "PlayerChangeIcon": ["/Canvas/HomePanel/Profile/Avatar#Image",
                                  "/Canvas/PlayerInfoPanel/CurrentAvatar#Image"],
             "PlayerNameChnage": ["/Canvas/HomePanel/Profile/Name#Text", "/Canvas/PlayerInfoPanel/CurrentName#Text"],
             "playerNameValue": "/Canvas/PlayerInfoPanel/NameField#InputField",
             "playerSprites": avatars, "iconSprites": flags},
            {"type": "GameManager", "Fade": "/Canvas/ClassicFade"},
            {"type": "ObjectSwitch", "target": "/Canvas/ClassicLoading"},
        ]),
        *stage,
        canvas([
            panel("HomePanel", [
                title("BUS DRIVER", 260, w=360),  # between the coins and the house-ad icon
                button("Play", "PLAY", [call(h, "Play"), call(h, "LoadNextScene")], y=60, w=320, h=100, size=40),
                # The classic level picker "main_menu": a short fade, then the picker's loading screen, whose
                # script moves on to it 5 seconds after it is shown.
                button("Classic", "CLASSIC LEVELS", [call("/Home#GameManager", "Fading"),
                                                     call("/Home#ObjectSwitch", "Show")], y=-60, w=320),
                button("SoundOn", "SOUND: ON", [call(h, "SoundOn")], x=-480, y=-300, w=220),
                button("SoundOff", "SOUND: OFF", [call(h, "SoundOff")], x=-480, y=-300, w=220, active=False),
                button("ProfileButton", "PROFILE", [call(m, "PlayerInfos")], x=-480, y=300, w=220),
                button("Rate", "RATE US", [call(h, "Rate")], x=-160, y=-300, w=200),
                button("More", "MORE GAMES", [call(h, "More")], x=60, y=-300, w=200),
                button("FreeCoins", "FREE COINS", [call(h, "ShowAd", "Cash")], x=280, y=-300, w=200),
                button("Exit", "EXIT", [call(h, "Exit")], x=500, y=-300, w=160),
                obj("Profile", [rect(480, 300, 300, 80)], [
                    obj("Avatar", [rect(-110, 0, 64, 64), {"type": "Image", "raycast_target": False}]),
                    obj("Flag", [rect(-50, 0, 48, 32), {"type": "Image", "raycast_target": False}]),
                    obj("Name", [rect(60, 0, 160, 40), {"type": "Text", "font_size": 24, "raycast_target": False}]),
                ]),
            ], active=True, sprite="", color=[0, 0, 0, 0], raycast_target=False),  # taps reach the showroom
            panel("PlayerInfoPanel", [
                title("PROFILE"),
                # Below the title (which ends at y 220).
                obj("CurrentAvatar", [rect(-420, 150, 120, 120), {"type": "Image", "raycast_target": False}]),
                obj("CurrentFlag", [rect(-420, 45, 90, 60), {"type": "Image", "raycast_target": False}]),
                obj("CurrentName", [rect(-170, 150, 320, 50), {"type": "Text", "font_size": 32,
                                                                 "raycast_target": False}]),
                obj("NameField", [rect(200, 150, 380, 60), {"type": "Image", "sprite": "field"},
                                  {"type": "InputField", "placeholder": "Your name", "character_limit": 16,
                                   "on_value_changed": [call(m, "PlayerNameChanged")]}]),
                *choices, *flag_choices,
                button("Back", "BACK", [call(m, "PlayerBack")], y=-290, w=200),
            ]),
            panel("ExitPanel", [
                title("LEAVE THE GAME?", 80),
                button("Yes", "YES", [call(h, "Yes")], x=-140, y=-40, w=200),
                button("No", "NO", [call(h, "No")], x=140, y=-40, w=200),
            ], color=[0, 0, 0, 0.8]),
            obj("ClassicLoading", [{"type": "Image", "sprite": "loading", "color": [0, 0, 0, 0.85]},
                                   {"type": "loading"}], [label("LOADING CLASSIC LEVELS...", 48)], active=False),
            obj("ClassicFade", [{"type": "Image", "color": [0, 0, 0, 1]}], active=False),
            loading_overlay("Loading"),
        ]),
        materials,
    ])


def carousel_member(type_name, path="/Hub"):
    """Fields of a member's carousel, pointing at the carousel objects of the mainmenu scene."""
    c = "/Canvas/Carousel"
    return {"type": type_name, "loading": "/Canvas/Loading",
            "Player": "/Stage/Bus1", "Player1": "/Stage/Bus2", "Player2": "/Stage/Bus3", "Player3": "/Stage/Bus4",
            "Player4": "/Stage/Bus5", "Player5": "/Stage/Bus6",
            "ColorChange": [f"{c}/StageA", f"{c}/StageB"], "playerLock1": f"{c}/Lock3", "playerLock2": f"{c}/Lock4",
            "selectButton": f"{c}/Select"}


def mainmenu():
    from garage_scene import showroom_objects  # beside this script; it builds on the helpers above
    hub = "/Hub#sceneManager"
    # The hub's carousel shows one bus of the stage at a time, in 3D, turning slowly.
    stage, materials = showroom_objects((0, 4.2, 17), (0, 1.0, 0), "#2B3038", False)
    return scene([
        obj("Hub", [carousel_member("sceneManager")]),
        *stage,
        canvas([
            panel("Carousel", [
                title("CHOOSE YOUR BUS"),
                # The carousel's two alternating stage lights under the bus on show.
                obj("StageA", [rect(0, -100, 560, 12), {"type": "Image", "color": [1.0, 0.76, 0.3, 0.9],
                                                        "raycast_target": False}]),
                obj("StageB", [rect(0, -100, 560, 12), {"type": "Image", "color": [0.35, 0.7, 1.0, 0.9],
                                                        "raycast_target": False}], active=False),
                obj("Lock3", [rect(0, 40, 200, 200), {"type": "Image", "sprite": "lock"}], active=False),
                obj("Lock4", [rect(0, 40, 200, 200), {"type": "Image", "sprite": "lock"}], active=False),
                button("Prev", "<", [call(hub, "Prev")], x=-420, y=40, w=100, h=100, size=48),
                button("Next", ">", [call(hub, "Next")], x=420, y=40, w=100, h=100, size=48),
                button("Select", "SELECT", [call(hub, "carrearchose")], y=-220, w=300, h=90, size=36),
                button("Garage", "GARAGE", [call(hub, "BUSSselection")], x=-480, y=-300, w=220),
                button("Home", "HOME", [call(hub, "Home")], x=480, y=-300, w=220),
            ], active=True, sprite="", color=[0, 0, 0, 0]),
            loading_overlay(),
        ]),
        materials,
    ])


def level_panel(name, heading, member, count, columns, screen=None, locked_from=2, first=1, counted=0):
    """A level panel: one button per level calling the member's missionK, with a lock image.

    The first `counted` levels also follow the mode's progress counter (a counter screen): from
    level 2 on, their button is hidden behind a closed cell until the counter reaches the level
    (the level before it has been played), and then shows locked until it is opened by its key."""
    cells = []
    # Nine columns of 36 levels fit the 1280 wide layout with a margin: 9 x 130 - 20 = 1150.
    dx, w = (130, 110) if columns > 5 else (150, 120)
    for i in range(count):
        k = first + i
        x, y = grid_position(i, columns, dx=dx)
        closed = screen is not None and k >= locked_from
        behind_counter = 2 <= k <= counted
        lock = obj("Lock", [rect(w / 2 - 20, 25, 32, 32), {"type": "Image", "sprite": "lock", "raycast_target": False}],
                   active=closed)
        cells.append(button(f"Level{k}", str(k), [call(member, f"mission{k}")], x=x, y=y, w=w, h=90,
                            interactable=not closed, children=[lock, finished_tick(w, 90)], size=36,
                            active=not behind_counter))
        if behind_counter:
            cells.append(obj(f"Closed{k}", [rect(x, y, w, 90), {"type": "Image", "sprite": "lock_cell"}]))
    return panel(name, [title(heading), *cells,
                        button("Home", "HOME", [call("/Hub#sceneManager", "Home")], x=-500, y=-310, w=200)])


def finished_tick(w, h):
    """The tick in a level button's top left corner, shown once the level is finished."""
    return obj("Tick", [rect(-w / 2 + 20, h / 2 - 20, 32, 32), {"type": "Image", "sprite": "tick",
                                                                "raycast_target": False}], active=False)


def passenger_panel(name, section):
    """Passenger levels: each level has a button object (hidden while closed) and a lock object."""
    label, first, last = section
    heading = label.upper()
    cells = []
    for i in range(last - first + 1):
        k = first + i
        x, y = grid_position(i, 5, dx=200)
        cells.append(obj(f"Level{k}", [rect(x, y, 150, 100)], [
            button("Button", str(k), [call("/Hub#sceneManager", f"mission{k}")], w=150, h=100, active=(k == 1),
                   size=40, children=[finished_tick(150, 100)]),
            obj("Lock", [{"type": "Image", "sprite": "lock_cell"}], active=(k != 1)),
        ]))
    return panel(name, [title(heading), *cells,
                        button("Home", "HOME", [call("/Hub#sceneManager", "Home")], x=-500, y=-310, w=200)])


def lock_badge(w, h):
    """What a closed mode button shows inside its w x h rect, hidden together once the mode opens:
    a padlock in the top right corner, clear of the mode's name, and the unlock hint, wrapped
    over the bottom of the button."""
    return [obj("Lock", [], [
        obj("Icon", [rect(w / 2 - 24, h / 2 - 24, 32, 32), {"type": "Image", "sprite": "lock",
                                                            "raycast_target": False}]),
        obj("Hint", [rect(0, -h / 2 + 24, w - 24, 40), {"type": "Text", "text": "", "font_size": 14, "alignment": 4,
                                                        "raycast_target": False}]),
    ])]


def selection_scene():
    from garage_scene import opponent_roulette  # beside this script; it builds on the helpers above
    hub = "/Hub#sceneManager"
    c = "/Canvas"
    ps = f"{c}/ParkingMoodSelection"
    locks = [  # record i belongs to tuning row i; record 4 reads the passenger counter
        {"lockCheck": "level", "lockCheck_MatchingString": "unlocked", "modeButton": f"{ps}/Night#Button",
         "lockObj": f"{ps}/Night/Lock", "lock_Text": f"{ps}/Night/Lock/Hint#Text"},
        {"lockCheck": "levels", "lockCheck_MatchingString": "unlockeded", "modeButton": f"{ps}/Offroad#Button",
         "lockObj": f"{ps}/Offroad/Lock", "lock_Text": f"{ps}/Offroad/Lock/Hint#Text"},
        {"lockCheck": "levelss", "lockCheck_MatchingString": "unlockedd", "modeButton": f"{ps}/Multiplayer#Button",
         "lockObj": f"{ps}/Multiplayer/Lock", "lock_Text": f"{ps}/Multiplayer/Lock/Hint#Text"},
        {"lockCheck": "levell", "lockCheck_MatchingString": "unlocked", "modeButton": f"{ps}/Challenge#Button",
         "lockObj": f"{ps}/Challenge/Lock", "lock_Text": f"{ps}/Challenge/Lock/Hint#Text"},
        {"lockCheck": "unlock", "lockCheck_MatchingString": "", "modeButton": f"{c}/PassengerMood/Challenging#Button",
         "lockObj": f"{c}/PassengerMood/Challenging/Lock", "lock_Text": f"{c}/PassengerMood/Challenging/Lock/Hint#Text"},
    ]

    def screen(type_name, panel_path, count, first=1):
        return {"type": type_name,
                "LevelButton": [f"{c}/{panel_path}/Level{k}#Button" for k in range(first, first + count)],
                "LockImage": [f"{c}/{panel_path}/Level{k}/Lock" for k in range(first, first + count)],
                "FinishedTick": [f"{c}/{panel_path}/Level{k}/Tick" for k in range(first, first + count)]}

    def counter_screen(type_name, panel_path, count):
        """The counter screen over the first `count` levels of a string-key panel; its ticks are the
        key screen's (a counter passes a level when it is played, not when it is finished)."""
        fields = {"type": type_name, "FinishedTick": []}
        for k in range(1, count + 1):
            fields[f"b{k}"] = f"{c}/{panel_path}/Level{k}"
            if k >= 2:
                fields[f"lock{k}"] = f"{c}/{panel_path}/Closed{k}"
        return fields

    counter = {"type": "LOCKMANAGERSCRIPT", "FinishedTick": []}
    for k in range(1, LEVELS["scene 1"] + 1):
        p = next(panel for panel, (_, first, last) in zip(PASSENGER_PANELS, PASSENGER_SECTIONS) if first <= k <= last)
        counter[f"b{k}"] = f"{c}/{p}/Level{k}/Button"
        counter[f"lock{k}"] = f"{c}/{p}/Level{k}/Lock"
        counter["FinishedTick"].append(f"{c}/{p}/Level{k}/Button/Tick")

    def member(name, type_name):
        return obj(name, [{"type": type_name, "loading": f"{c}/Loading"}])

    return scene([
        obj("Hub", [{"type": "sceneManager", "loading": f"{c}/Loading", "setting": f"{c}/Settings",
                     "soundSwitch": f"{c}/Settings/Sound#Toggle",
                     "MoodPanel": f"{c}/MoodPanel", "ParkingMoodSelection": ps,
                     "CityParkingMood": f"{c}/CityParkingMood", "MultiPlayerParkingMood": f"{c}/MultiPlayerParkingMood",
                     "OffroadCarParkingMood": f"{c}/OffroadCarParkingMood", "PassengerMood": f"{c}/PassengerMood",
                     "PassengerMood1": f"{c}/PassengerMood1", "PassangerMood2": f"{c}/PassangerMood2",
                     "MultiPlayerSelect": f"{c}/MultiPlayerSelect", "NightParkingLevel": f"{c}/NightParkingLevel",
                     "SkyTrackLevels": f"{c}/SkyTrackLevels", "modeLocks": locks}]),
        member("City", "sceneManager1"), member("Offroad", "sceneManager2"), member("Multi", "sceneManager3"),
        member("Night", "sceneManager4"), member("Challenge", "sceneManager5"),
        obj("Screens", [screen("UiManager", "CityParkingMood", LEVELS["parkingmood"]),
                        screen("UiManager3", "NightParkingLevel", LEVELS["parkingmood 2"]),
                        screen("UiManager1", "OffroadCarParkingMood", LEVELS["offroadparking"]),
                        screen("UiManager2", "MultiPlayerParkingMood", LEVELS["parkingmood 1"]),
                        screen("UiManager4", "SkyTrackLevels", LEVELS["parkingmood 3"]), counter,
                        counter_screen("LOCKMANAGERSCRIPT1", "CityParkingMood", 10),
                        counter_screen("LOCKMANAGERSCRIPT2", "OffroadCarParkingMood", 10)]),
        canvas([
            panel("MoodPanel", [
                title("CHOOSE A MODE"),
                button("Passenger", "PASSENGER", [call(hub, "Passanger")], x=-200, y=40, w=340, h=160, size=36),
                button("Parking", "PARKING", [call(hub, "ParkingMood1")], x=200, y=40, w=340, h=160, size=36),
                button("Settings", "SETTINGS", [call(hub, "settings")], x=480, y=-300, w=220),
                button("Home", "HOME", [call(hub, "Home")], x=-480, y=-300, w=220),
            ]),
            panel("PassengerMood", [
                title("PASSENGER ROUTES"),
                button("Offroad", "OFFROAD PASSENGER", [call(hub, "Passanger1")], x=-220, w=380, h=140),
                button("Challenging", "CHALLENGING MODE", [call(hub, "Passanger2")], x=220, w=380, h=140,
                       interactable=False, children=lock_badge(380, 140)),
                button("Home", "HOME", [call(hub, "Home")], x=-500, y=-310, w=200),
            ]),
            *(passenger_panel(name, section) for name, section in zip(PASSENGER_PANELS, PASSENGER_SECTIONS)),
            panel("ParkingMoodSelection", [
                title("PARKING MODES"),
                button("City", "CITY PARKING", [call(hub, "CityParking")], x=-420, y=80, w=360, h=120),
                button("Night", "NIGHT PARKING", [call(hub, "NightParkingLevels")], x=0, y=80, w=360, h=120,
                       interactable=False, children=lock_badge(360, 120)),
                button("Offroad", "OFFROAD PARKING", [call(hub, "OffroadParking")], x=420, y=80, w=360, h=120,
                       interactable=False, children=lock_badge(360, 120)),
                button("Multiplayer", "MULTIPLAYER", [call(hub, "MultiplayerParking")], x=-210, y=-110, w=360,
                       h=120, interactable=False, children=lock_badge(360, 120)),
                button("Challenge", "PARKING CHALLENGE", [call(hub, "SkyTrackModeLevel")], x=210, y=-110, w=360,
                       h=120, interactable=False, children=lock_badge(360, 120)),
                button("Home", "HOME", [call(hub, "Home")], x=-500, y=-310, w=200),
            ]),
            level_panel("CityParkingMood", "CITY PARKING", "/City#sceneManager1", LEVELS["parkingmood"], 9, screen=True,
                        counted=10),
            level_panel("NightParkingLevel", "NIGHT PARKING", "/Night#sceneManager4", LEVELS["parkingmood 2"], 9,
                        screen=True),
            level_panel("OffroadCarParkingMood", "OFFROAD PARKING", "/Offroad#sceneManager2", LEVELS["offroadparking"],
                        5, screen=True, counted=10),
            panel("MultiPlayerSelect", [
                title("MULTIPLAYER PARKING"),
                opponent_roulette(),
                button("FindOpponents", "FIND OPPONENTS", [call(hub, "MultiPlayer")], y=-150, w=400, h=120),
                button("Home", "HOME", [call(hub, "Home")], x=-500, y=-310, w=200),
            ]),
            level_panel("MultiPlayerParkingMood", "MULTIPLAYER PARKING", "/Multi#sceneManager3", LEVELS["parkingmood 1"],
                        5, screen=True),
            level_panel("SkyTrackLevels", "PARKING CHALLENGE", "/Challenge#sceneManager5", LEVELS["parkingmood 3"], 5,
                        screen=True),
            panel("Settings", [
                title("SETTINGS"),
                sound_switch(f"{c}/Settings", hub),
                quality_choice(f"{c}/Settings"),
                button("Back", "BACK", [call(hub, "backsettings")], y=-200, w=200),
            ], color=[0, 0, 0, 0.85]),
            loading_overlay(),
        ]),
    ])


def menuloading():
    """A loading screen on the way back to the home screen (build index 1): its first visit in a
    run waits 4 s, time for the loading moment's interstitial; later visits go on at once."""
    return scene([
        obj("Hop", [{"type": "LoadingAds"}]),
        canvas([panel("Loading", [label("LOADING...", 48)], active=True, sprite="loading", color=[0, 0, 0, 0.85])]),
    ])


def gameplay_picker_level():
    fields = {"type": "LevelPosition", "Player": "/Bus"}
    markers, roots = [], []
    for k in range(1, 13):
        fields[f"Lvl{k}"] = f"/Markers/Start{k}"
        fields[f"Level{k}"] = f"/Levels/Level{k}"
        markers.append(obj(f"Start{k}", position=[40.0 * k, 0.0, 15.0 * (k % 3)], euler=[0, 30 * k, 0]))
        roots.append(obj(f"Level{k}", active=False))
    return scene([
        obj("Setup", [fields, {"type": "sceneManager"}]),
        obj("Bus"), obj("Markers", children=markers), obj("Levels", children=roots),
        canvas([button("Home", "HOME", [call("/Setup#sceneManager", "Home")], x=500, y=300, w=200)]),
    ])


def main_menu():
    names = ["level1", "level2", "level3"] + [f"Level{k}" for k in range(4, 13)]
    picks = [button(f"Pick{k}", str(k), [call("/Picker#LevelManager", names[k - 1])],
                    *grid_position(k - 1, 6, top=150), w=120, h=90, size=36) for k in range(1, 13)]
    tens = [button(f"Ten{k}", str(k), [call("/Picker#LevelSelect", f"Level{k}"), call("/Picker#GameManager", "Fading")],
                   *grid_position(k - 1, 10, dx=110, top=-120), w=90, h=70) for k in range(1, 11)]
    return scene([
        obj("Picker", [{"type": "LevelManager", "Loading": "/Canvas/Loading"}, {"type": "LevelSelect"},
                       {"type": "GameManager", "Fade": "/ToLevel"}]),
        obj("ToLevel", [{"type": "loadscreeen"}], active=False),
        canvas([panel("Panel", [title("CLASSIC LEVELS"), *picks, *tens,
                                button("Back", "BACK", [call("/Picker#LevelManager", "back")], x=-500, y=-310, w=200)],
                      active=True, sprite="menu_background"),
                loading_overlay()]),
    ])


def playarea_2():
    objects = [obj(f"Object{k}") for k in range(1, 21)]
    cylinders = [obj(f"Cylinder{k}") for k in range(1, 21)]
    return scene([
        obj("Layout", [{"type": "ActiveDe", "Bus": "/Bus",
                        "Objects": [f"/Objects/Object{k}" for k in range(1, 21)],
                        "Cylinders": [f"/Cylinders/Cylinder{k}" for k in range(1, 21)]},
                       {"type": "sceneManager"}]),
        obj("Bus"), obj("Objects", children=objects), obj("Cylinders", children=cylinders),
        canvas([button("Home", "HOME", [call("/Layout#sceneManager", "Home")], x=500, y=300, w=200)]),
    ])


def all_scenes():
    from garage_scene import busselection  # beside this script; it builds on the helpers above
    scenes = {
        "startup": startup(), "Home1": home1(), "selection_scene": selection_scene(), "mainmenu": mainmenu(),
        "busselection": busselection(), "menuloading": menuloading(), "GamePlay": gameplay_picker_level(), "main_menu": main_menu(),
        "playarea 2": playarea_2(),
    }
    for name, content in scenes.items():
        # The scene's UI input (the consent gate looks for it and makes one when a scene has none).
        content["objects"].append(obj("EventSystem", [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]))
        ad_objects.dress(name, content)
    files = {f: json.dumps(scenes[n], indent=1) + "\n" for n, f in BUILD if n in scenes}
    files["../build.json"] = json.dumps({"format": 1, "scenes": [{"name": n, "file": f"scenes/{f}"} for n, f in BUILD]},
                                        indent=2) + "\n"
    return files


def write_or_check(files, out_dir, generator, doc):
    """Writes the generated files into out_dir, or with --check reports those that differ (exit 1).

    `files` maps a path relative to out_dir to its text; `generator` names the script in messages.
    """
    args = sys.argv[1:]
    if args not in ([], ["--check"]):
        print(doc)
        return 0 if args in (["--help"], ["-h"]) else 2
    stale = []
    for name, text in files.items():
        path = (out_dir / name).resolve()
        if args:
            if not path.exists() or path.read_text() != text:
                stale.append(str(path))
        else:
            path.write_text(text)
    if stale:
        print(f"these scenes differ from {generator}; run it and commit the result:\n  " + "\n  ".join(stale))
        return 1
    return 0


def main() -> int:
    return write_or_check(all_scenes(), OUT, "tools/menu_scenes.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
