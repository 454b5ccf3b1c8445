"""The driving screen of every gameplay scene, and what the buses carry for it.

    EngineCanvas      the engine-start button (carstart): until it is pressed the level is silent
                      and "DrivingCanvas" is hidden
    DrivingCanvas     the on-screen driving controls (TouchDriving): accelerator "Race", brake
                      pedal "Brake", "Handbrake", "Horn", the gear buttons and marks (Gearmanager), the
                      left/right steering buttons or the steering wheel of the present steering
                      mode; and the level's buttons: "Pause" (PauseScript, whose "PausePanel" lies
                      on the level's "Canvas", so that it shows while the controls are held back),
                      "camchange", the camera switches the boarding cut-scene hides: "CameraView"
                      (the driving camera's next view: chase, high rear, top-down, driver's seat)
                      and "Orbit" (changecam, the orbiting camera and back); "Lights"
                      (headlights), "SteeringMode" (ChangeControl), "Nitro" (the buses'
                      VehicleNitro) and the two indicators "IndicatorLeft" / "IndicatorRight"
                      (indicator, each with a blink)
    OrbitCamera       the camera switch's second view, hidden until switched to

The buses get their lamps for the keyboard lights (carlights), a nitro, turn-signal lamps for
the indicator buttons, a headlight beam that follows the headlight flag (headlightmaNAGER), and
the "DriverSeat" the driving camera's seat view rides at (the driver's eye, behind the steering
wheel, so the view from the cab shows the wheel turning).
"""
from levelgen import aids
from levelgen.objects import renderer, thing
from levelgen.vehicles import INDICATOR_UP, INDICATOR_X
from menu_scenes import button, call, canvas, label, obj, panel, rect

BUSES = range(1, 7)
# Both canvases lie under the level's own "Canvas" (order 0): its instruction, end and loading
# panels cover the driving controls and take the presses while they show.
DRIVING_ORDER, ENGINE_ORDER = -2, -1
# The indicator buttons' lamp fields and the bus whose lamps each names.
LAMP_FIELDS = {"mi": 1, "PLayerMi": 2, "doubledeckerMi": 4, "GreenBusMi": 5}
OTHER_LAMP_FIELDS = {"oi": 1, "Player0i": 2, "doubledecker0i": 4, "GreenBus0i": 5}
ICON = 84  # pixels across a round icon button of the driving screen at the 1280 x 720 layout
CORNER = {"bottom_left": (0, 0), "bottom_right": (1, 0), "top_right": (1, 1), "top_left": (0, 1)}


def _at(corner, x, y, w, h):
    return rect(x, y, w, h, anchor=CORNER[corner])


def _control(name, text, corner, x, y, w=130, h=130, calls=(), active=True, children=(), sprite="button"):
    """A control pressed and held (pedals, steering buttons): a button whose press TouchDriving reads."""
    o = button(name, text, list(calls), w=w, h=h, active=active, children=children, sprite=sprite)
    o["components"][0] = _at(corner, x, y, w, h)
    return o


def _icon(name, sprite, corner, x, y, size=ICON, calls=(), caption=None, **extra):
    """A round icon button; an icon whose meaning a glance may miss gets a small caption under it."""
    # On a dark plate, so that it reads over a bright sky or sand too.
    children = [obj("Caption", [rect(0, -size / 2 - 11, size + 12, 19),
                                {"type": "Image", "sprite": "panel", "color": [0, 0, 0, 0.5], "raycast_target": False},
                                {"type": "Text", "text": caption, "font_size": 14, "alignment": 4,
                                 "raycast_target": False}])] if caption else []
    return _control(name, "", corner, x, y, w=size, h=size, calls=calls, children=children, sprite=sprite, **extra)


def _indicator(side, other):
    path = f"/DrivingCanvas/Indicator{side}"
    lamp = f"Signal{side}Lamp"
    other_lamp = f"Signal{other}Lamp"
    fields = {"type": "indicator", "m": path, "other1": f"/DrivingCanvas/Indicator{other}"}
    fields.update({f: f"/Bus{k}/{lamp}" for f, k in LAMP_FIELDS.items()})
    fields.update({f: f"/Bus{k}/{other_lamp}" for f, k in OTHER_LAMP_FIELDS.items()})
    # The blink: the arrow pulses while the indicator runs (the animation is off until then).
    blink = {"type": "LegacyAnimation", "enabled": False, "play_automatically": True, "clip": "Blink",
             "clips": [{"name": "Blink", "loop": True, "curves": [{"path": "Label", "scale": [
                 {"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [0.2, 0.2, 0.2]},
                 {"time": 0.5, "value": [1, 1, 1]}]}]}]}
    o = _icon(f"Indicator{side}", "icon_signal", "top_left" if side == "Left" else "top_right",
              x=80 if side == "Left" else -80, y=-250, size=96, calls=[call(f"{path}#indicator", "indi")])
    # The arrow is the button's "Label", which the blink pulses; the green disc stays.
    o["children"][0] = obj("Label", [{"type": "Image", "sprite": f"glyph_{side.lower()}", "raycast_target": False}])
    o["components"] += [fields, blink]
    return o


def pause_panel(hub, extras=()):
    """The pause button's panel, on the level's own canvas above the driving controls."""
    return panel("PausePanel", [
        obj("Title", [rect(0, 180, 800, 80), {"type": "Text", "text": "PAUSED", "font_size": 56, "alignment": 4,
                                               "raycast_target": False}]),
        button("Resume", "RESUME", [call("/DrivingCanvas/Pause#PauseScript", "pause")], x=-250, y=40, w=220),
        button("Replay", "REPLAY", [call(hub, "playagain")], x=0, y=40, w=220),
        button("Home", "HOME", [call(hub, "Home")], x=250, y=40, w=220),
        *extras,
    ], color=[0, 0, 0, 0.75])


def driving_canvas():
    """The canvas of on-screen controls and level buttons, shown once the engine is started."""
    nitro = [call(f"/Bus{k}#VehicleNitro", "Boost") for k in BUSES]
    top = [
        ("Pause", "icon_pause", None, [call("/DrivingCanvas/Pause#PauseScript", "pause")],
         {"type": "PauseScript", "pausemenu": "/Canvas/PausePanel"}),
        ("CameraView", "icon_camera", "CAMERA", [call("/MainCamera#FollowCamera", "NextView")], None),
        ("Lights", "icon_lights", "LIGHTS", [call("/DrivingCanvas/Lights#headlights", "lights")], {"type": "headlights"}),
        ("SteeringMode", "icon_steer_mode", "STEERING",
         [call("/DrivingCanvas/SteeringMode#ChangeControl", "ControlChnagers")], {"type": "ChangeControl"}),
        ("Nitro", "icon_nitro", "NITRO", nitro, None),
    ]
    buttons = []
    # Three in the upper right corner and two in the upper left, clear of the banner ad between.
    for i, (name, sprite, caption, calls, script) in enumerate(top):
        corner, x = ("top_right", -60 - 120 * i) if i < 3 else ("top_left", 60 + 120 * (i - 3))
        o = _icon(name, sprite, corner, x=x, y=-55, calls=calls, caption=caption)
        if script:
            o["components"].append(script)
        buttons.append(o)
    orbit = _icon("Orbit", "icon_orbit", "top_left", x=300, y=-55, caption="ORBIT",
                  calls=[call("/DrivingCanvas/camchange/Orbit#changecam", "changecam1")])
    orbit["components"].append({"type": "changecam", "drivingCam": "/MainCamera", "orbitcam": "/OrbitCamera"})
    # The two camera switches under the one object the boarding cut-scene hides and shows again.
    camera_view = next(b for b in buttons if b["name"] == "CameraView")
    buttons.remove(camera_view)
    buttons.append(obj("camchange", [], [camera_view, orbit]))
    # The gear buttons left of the pedals; the gear marks inside the speedometer's dial above them.
    gear_x, gear_y = -340, 110
    mark_y = aids.DIAL_Y + aids.DIAL_SIZE * 0.19 - gear_y

    def mark(letter, active=True):
        return obj(letter, [rect(0, mark_y, 40, 30), {"type": "Text", "text": letter, "font_size": 24, "alignment": 4,
                                                      "color": [1.0, 0.78, 0.25, 1], "raycast_target": False}],
                   active=active)

    def gear_button(name, letter, operation, y):
        b = button(name, letter, [call("/DrivingCanvas/Gear#Gearmanager", operation)], y=y, w=72, h=72,
                   sprite="icon_gear", size=30)
        return b

    gear = obj("Gear", [_at("bottom_right", gear_x, gear_y, 80, 160),
                        {"type": "Gearmanager", "R": "/DrivingCanvas/Gear/R", "D": "/DrivingCanvas/Gear/D",
                         "Brake": "/DrivingCanvas/Brake", "Race": "/DrivingCanvas/Race"}], [
        mark("D"), mark("R", active=False),
        gear_button("Forward", "D", "forward", 40),
        gear_button("Reverse", "R", "backgear", -40),
    ])
    # The steering wheel turns with its slider: drag it left or right.
    wheel = obj("SteeringWheel", [_at("bottom_left", 150, 135, 230, 230), {"type": "Image", "sprite": "icon_wheel"},
                                  {"type": "Slider", "min_value": -1, "max_value": 1, "value": 0}])
    steering = [
        obj("ButtonSteering", [], [_icon("SteerLeft", "icon_steer_left", "bottom_left", 95, 110, size=130),
                                   _icon("SteerRight", "icon_steer_right", "bottom_left", 245, 110, size=130)],
            active=False),
        obj("WheelSteering", [], [wheel]),
    ]
    pedals = [
        _control("Race", "", "bottom_right", -85, 125, w=110, h=190, sprite="pedal_gas"),
        _control("Brake", "", "bottom_right", -220, 100, w=130, h=140, active=False, sprite="pedal_brake"),
        _icon("Handbrake", "icon_handbrake", "bottom_right", -85, 290, size=80),
        _icon("Horn", "icon_horn", "bottom_right", -185, 255, size=80, caption="HORN"),
    ]
    controls = {"type": "TouchDriving", "race": "/DrivingCanvas/Race#Button",
                "brake": "/DrivingCanvas/Brake#Button", "handbrake": "/DrivingCanvas/Handbrake#Button",
                "horn": "/DrivingCanvas/Horn#Button",
                "left": "/DrivingCanvas/ButtonSteering/SteerLeft#Button",
                "right": "/DrivingCanvas/ButtonSteering/SteerRight#Button",
                "wheel": "/DrivingCanvas/WheelSteering/SteeringWheel#Slider",
                "buttonSteering": "/DrivingCanvas/ButtonSteering", "wheelSteering": "/DrivingCanvas/WheelSteering"}
    children = pedals + [gear] + steering + buttons + [_indicator("Left", "Right"), _indicator("Right", "Left")]
    c = canvas(children, name="DrivingCanvas", sort_order=DRIVING_ORDER)
    c["components"].append(controls)
    return c


def engine_canvas():
    """The engine-start button, above the driving controls; it removes itself once pressed."""
    start = button("StartEngine", "START ENGINE", [call("/EngineCanvas/StartEngine#carstart", "start1")],
                   w=300, h=90)
    start["components"][0] = _at("bottom_right", -220, 140, 300, 90)
    start["components"] += [{"type": "AudioSource", "volume": 1},
                            {"type": "carstart", "impact": "engine", "audio": "/EngineCanvas/StartEngine#AudioSource"}]
    return canvas([start], name="EngineCanvas", sort_order=ENGINE_ORDER)


def orbit_camera():
    return thing("OrbitCamera", [{"type": "Camera", "field_of_view": 60, "near": 0.3, "far": 1500, "clear": "skybox"},
                                 {"type": "OrbitCamera", "distance": 24, "height": 11, "degrees_per_second": 15}],
                 tag="MainCamera", active=False)


def fit_bus(b, palette):
    """Adds the lamps and scripts of the driving screen to a bus object."""
    k = int(b["name"][len("Bus"):])
    path = f"/Bus{k}"
    children = b["children"]
    front = next(c for c in children if c["name"] == "Headlamps")["position"]
    bumper = next(c for c in children if c["name"] == "Bumper")["position"]
    tail = next(c for c in children if c["name"] == "BrakeLights")["position"]
    beam = next(c for c in children if c["name"] == "Headlights")
    beam.pop("active", None)
    beam["components"][0]["enabled"] = False  # until the beam's manager has read the headlight flag
    beam["components"].append({"type": "headlightmaNAGER"})
    wheel = next(c for c in children if c["name"] == "SteeringWheel")["position"]
    children += [
        # The inside view's eye: the driver's head, behind the steering wheel.
        thing("DriverSeat", [], position=(wheel[0], wheel[1] + 0.3, wheel[2] - 0.5)),
        thing("TurnSignalLeft", [renderer("box", (0.25, 0.2, 0.06), palette("SignalOff"))],
              position=(-1.05, bumper[1] + 0.35, front[2] + 0.01)),
        thing("TurnSignalRight", [renderer("box", (0.25, 0.2, 0.06), palette("SignalOff"))],
              position=(1.05, bumper[1] + 0.35, front[2] + 0.01)),
        # The lamps the indicator buttons light (shown while that side's indicator runs), over
        # the indicator lenses of the tail lamp clusters, where the follow camera sees them.
        *(thing(name, [renderer("box", (0.3, 0.17, 0.04), palette("SignalOn"))],
                position=(x, tail[1] + INDICATOR_UP, tail[2] - 0.05), active=False)
          for name, x in (("SignalLeftLamp", -INDICATOR_X), ("SignalRightLamp", INDICATOR_X))),
    ]
    b["components"] += [
        {"type": "carlights", "brakelights": f"{path}/BrakeLights#MeshRenderer", "brakelightON": palette("BrakeLampOn"),
         "brakelightOFF": palette("BrakeLampOff"), "headlights": f"{path}/Headlamps#MeshRenderer",
         "headlightsON": palette("Headlamp"), "headlightsOFF": palette("HeadlampOff"),
         "turnSignalLEFT": f"{path}/TurnSignalLeft#MeshRenderer",
         "turnSignalRIGHT": f"{path}/TurnSignalRight#MeshRenderer", "turnsignalON": palette("SignalOn"),
         "turnsignalOFF": palette("SignalOff"), "spotlightLEFT": f"{path}/Headlights#Light",
         "spotlightRIGHT": f"{path}/Headlights#Light"},
        {"type": "VehicleNitro", "mode": 1, "value": 6, "maxVelocity": 20},
    ]
    return b
