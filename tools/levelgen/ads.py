"""The advertising objects of the scenes: the long-lived ad managers and the ad canvas of the
start-up scene, the ad hooks of panels, the banner screens with their house-ad slots, and the
consent gate. tools/menu_scenes.py and tools/level_scenes.py add them to their scenes.

Self-contained dictionaries in the scene format, so both generators can import this module.
"""

# PanelType values of the placement policy.
EXIT, FAIL, PAUSE, COMPLETE, LEVEL_LOADING, SPLASH_LOADING = range(6)
# TargetBanner and BannerPosition values.
SMALL, MEDIUM, LARGE, ADAPTIVE = range(4)
TOP, BOTTOM, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER = range(7)
# Cross_Promo_Ad_Type values.
ICON, WIDE, TALL, BANNER, INTER_AD = range(5)

ADS = "/AdsStarter"  # the ad canvas of the start-up scene, kept across scene loads
# House ads come up on their own over what the player was about to press: they take no press in
# their first half second, nor one that began before they appeared.
PRESS_GUARD = {"type": "PressGuard", "seconds": 0.5}


def _obj(name, components=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def _rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectLayout", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "anchored_position": [x, y], "size_delta": [w, h]}


def _text(text, size=20):
    return {"type": "Text", "text": text, "font_size": size, "alignment": 4, "raycast_target": False}


def hook(panel_type, when_disabled=False):
    """The ad hook a panel carries: asks for the interstitial of its moment when shown."""
    return {"type": "PanelAdsController", "panelType": panel_type, "showStatus": 1 if when_disabled else 0}


def add_hook(panel, panel_type):
    panel.setdefault("components", []).append(hook(panel_type))
    return panel


def banner(kind, position=None, custom=None):
    entry = {"targetBanner": kind, "customAdPosition": custom is not None, "adPosition": position or 0}
    if custom is not None:
        entry["position"] = {"x": custom[0], "y": custom[1]}
    return entry


def add_banners(panel, entries, slots=()):
    """Makes `panel` a banner screen showing `entries` when enabled, with house-ad `slots`."""
    panel.setdefault("components", []).append({"type": "BannerTransformer", "showStatus": 0,
                                               "bannerData": list(entries)})
    if slots:
        panel.setdefault("children", []).extend(slots)
    return panel


def house_slot(name, kind, x, y, w, h, anchor=(0.5, 0.5)):
    """A house-ad slot: a picture of the picked game's `kind`, which opens its store page when tapped."""
    return _obj(name, [_rect(x, y, w, h, anchor), {"type": "Image", "color": [1, 1, 1, 1]},
                       {"type": "OfflineAdOnOffController", "whichAd": kind}, PRESS_GUARD])


def _backdrop(name, label):
    # A backdrop drawn behind a network banner, sized by the driver and placed by the banner screens.
    return _obj(name, [_rect(0, 0, 340, 70), {"type": "Panel", "sprite": "panel", "color": [0.08, 0.1, 0.14, 0.85],
                                                "raycast_target": False}],
                [_obj("Label", [_rect(0, 0, 300, 24, (0.5, 0), (0.5, 1)), _text(label, 16)])], active=False)


def _house_interstitial():
    return _obj("InterAd", [
        {"type": "Panel", "sprite": "", "color": [0, 0, 0, 0.92]},
        {"type": "InterAd"}, {"type": "AdStopGame"}, PRESS_GUARD,
    ], [
        house_slot("Picture", INTER_AD, 0, 0, 960, 540),
        _obj("Sponsored", [_rect(-520, 320, 200, 40), _text("SPONSORED", 22)]),
        _obj("Close", [_rect(590, 320, 80, 60), {"type": "Image", "sprite": "button"},
                       {"type": "Button", "on_click": [{"target": f"{ADS}/InterAd#InterAd", "operation": "Close"}]}],
             [_obj("Label", [_text("X", 32)])]),
    ], active=False)


def startup_objects(minimum_memory_mb=1024):
    """The long-lived ad managers of the start-up scene, each on an object of its own."""
    return [
        _obj("AdsStarter", [
            {"type": "Canvas", "reference_size": [1280, 720], "screen_match_mode": 1, "sort_order": 50},
            {"type": "AdsStarter",
             "BG_For_Small_Banner": f"{ADS}/BG_For_Small_Banner", "BG_For_Medium_Banner": f"{ADS}/BG_For_Medium_Banner",
             "BG_For_Large_Banner": f"{ADS}/BG_For_Large_Banner",
             "BG_For_Adaptive_Banner": f"{ADS}/BG_For_Adaptive_Banner",
             "InterAd": f"{ADS}/InterAd", "canvas": f"{ADS}#Canvas"},
        ], [
            _backdrop("BG_For_Small_Banner", "ADVERTISEMENT"),
            _backdrop("BG_For_Medium_Banner", "ADVERTISEMENT"),
            _backdrop("BG_For_Large_Banner", "ADVERTISEMENT"),
            _backdrop("BG_For_Adaptive_Banner", "ADVERTISEMENT"),
            _house_interstitial(),
        ]),
        _obj("AdsController", [{"type": "AdsController"}]),
        _obj("PerformanceManager", [{"type": "PerformanceManager", "minimum_Memeory_Allowing_Ads": minimum_memory_mb}]),
        _obj("RewardedVideoManager", [{"type": "RewardedVideoManager"}]),
        _obj("OfflineAdsShowManager", [{"type": "OfflineAdsShowManager", "OfflineInterAd": f"{ADS}/InterAd"},
                                       {"type": "OfflineAdsManager"}]),
    ]


def consent(main_panel, canvas="/Canvas"):
    """The consent gate of the screen holding `main_panel`: its component and its two panels."""
    gate = {"type": "GDPRCompliance", "gdprPanel": f"{canvas}/ConsentPanel", "loadingPanel": f"{canvas}/ConsentLoading",
            "mainPanel": f"{canvas}/{main_panel}", "consentOkay": f"{canvas}/ConsentPanel/Accept#Button"}
    g = f"/Consent#GDPRCompliance"
    button_look = [{"type": "Image", "sprite": "button"}]
    panels = [
        _obj("ConsentPanel", [{"type": "Panel", "sprite": "panel", "color": [0.05, 0.07, 0.1, 0.96]}], [
            _obj("Title", [_rect(0, 220, 900, 70), _text("BEFORE YOU PLAY", 44)]),
            _obj("Body", [_rect(0, 60, 1000, 180), _text(
                "This game shows ads and counts level starts and results to get better. "
                "Press ACCEPT to agree to the privacy terms.", 26)]),
            _obj("Accept", [_rect(0, -130, 320, 90), *button_look, {"type": "Button"}],
                 [_obj("Label", [_text("ACCEPT", 36)])]),
            _obj("Terms", [_rect(0, -250, 320, 60), *button_look, {"type": "Button", "on_click": [
                {"target": g, "operation": "OpenURL", "argument": "https://busgame.example.org/privacy"}]}],
                 [_obj("Label", [_text("PRIVACY TERMS", 24)])]),
        ], active=False),
        _obj("ConsentLoading", [{"type": "Panel", "sprite": "loading", "color": [0, 0, 0, 0.85]}],
             [_obj("Label", [_text("LOADING...", 48)])], active=False),
    ]
    return _obj("Consent", [gate]), panels


def withdraw_button(x, y):
    """A button that withdraws consent (the game restarts at the start-up scene)."""
    return _obj("WithdrawConsent", [_rect(x, y, 260, 60), {"type": "Image", "sprite": "button"},
                                    {"type": "Button", "on_click": [
                                        {"target": "/Consent#GDPRCompliance", "operation": "ConsentWithDrawn"}]}],
                [_obj("Label", [_text("WITHDRAW CONSENT", 20)])])


# House-ad slots of some menu screens, by panel name: (name, kind, x, y, w, h).
MENU_SLOTS = {
    "HomePanel": [("HouseAdIcon", ICON, 480, 170, 128, 128), ("HouseAdWide", WIDE, -470, 60, 240, 120)],
    "MoodPanel": [("HouseAdWide", WIDE, 0, -160, 360, 180)],
    "Carousel": [("HouseAdTall", TALL, -560, 40, 120, 240)],
}
MENU_BANNERS = [banner(SMALL, TOP)]
END_BANNERS = [banner(MEDIUM, BOTTOM)]
# Panel moments: the loading overlays lead into a level or a menu, the rest are named.
MOMENTS = {"Loading": LEVEL_LOADING, "ExitPanel": EXIT, "LevelComplete": COMPLETE, "LevelFailed": FAIL,
           "Pause": PAUSE, "PausePanel": PAUSE}


def _is_panel(o):
    return any(c.get("type") == "Panel" for c in o.get("components", ()))


def _dress_canvas(canvas, gameplay, moments_only=False):
    for panel in canvas.get("children", ()):
        if not _is_panel(panel):
            continue
        name = panel["name"]
        moment = MOMENTS.get(name)
        if moments_only and moment is None:
            continue
        components = panel.setdefault("components", [])
        if moment is not None:
            components.append(hook(moment))
            if moment == LEVEL_LOADING:
                components.append({"type": "MENULOADADS"})
            if moment in (COMPLETE, FAIL):
                components.append({"type": "Panelads"})
                add_banners(panel, END_BANNERS)
            continue
        # Other screens show banners on menus and none while driving.
        slots = [house_slot(*s) for s in MENU_SLOTS.get(name, ())]
        add_banners(panel, [] if gameplay else MENU_BANNERS, slots)


def dress(scene_name, scene, gameplay=False):
    """Adds the ad objects of `scene_name` to `scene` (a generated scene, changed in place)."""
    objects = scene["objects"]
    if scene_name == "startup":
        objects.extend(startup_objects())
        return scene
    canvas = next((o for o in objects if o["name"] == "Canvas"), None)
    if canvas is None:
        return scene
    canvas.setdefault("components", []).append({"type": "playareaads" if gameplay else "mainmenuads"})
    if gameplay:
        # The driving screen shows no banners: one left up by the panel of the level before
        # (a fail panel's, say, when REPLAY reloads the scene) goes when the level starts.
        add_banners(canvas, [])
    _dress_canvas(canvas, gameplay)
    # The driving screen of a level holds its pause panel.
    driving = next((o for o in objects if o["name"] == "DrivingCanvas"), None)
    if driving is not None:
        _dress_canvas(driving, gameplay, moments_only=True)
    if scene_name == "Home1":
        gate, panels = consent("HomePanel")
        objects.append(gate)
        canvas["children"].extend(panels)
        home = next(p for p in canvas["children"] if p["name"] == "HomePanel")
        home["children"].append(_obj("Coins", [_rect(-270, 300, 160, 40), _text("0", 28)]))
        objects.append(_obj("Coins", [{"type": "ItemManager", "ScoreText": "/Canvas/HomePanel/Coins#Text"}]))
        profile = next(p for p in canvas["children"] if p["name"] == "PlayerInfoPanel")
        profile["children"].append(withdraw_button(420, -290))
    return scene
