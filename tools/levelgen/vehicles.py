"""The six garage vehicles, built from primitives and the built-in vehicle models.

Every bus is tagged "bus" and carries its physics on its own object: a RigidBody, a
VehicleController whose wheels point at the wheel objects, and a trigger the size of the bus
(the vehicle's trigger volume that parking spots and finish points are met with). Its solid
shape is the child "Chassis", tagged "Player", the collider that stop triggers react to. The
painted body is the child "MainBody", drawn with the bus's own "...Jism..." material.

The object origin rides RIDE_HEIGHT above the road. Children keep a fixed order; the ninth
(index 8) is the hidden fire effect a road hazard may show. After the wheels come the livery
parts: a band round the body ("Livery") and a flag on the back ("BackFlag"), dressed in a level
by ChangeColorInGame from the flag chosen in the garage.

After the style's parts come the fittings: bumpers, mirrors, wheel arches, the passenger door
("Doors", whose leaves BusDoors swings open while the bus stands at a stop), the driver's chair
and steering wheel (turned by SteeringWheel with the front wheels), the destination sign and the
number plates, the pillars of the window band, the dark underbody between the wheels, and the
back: rear window(s) in frames, the route sign, the engine grille between the tail lamp
clusters ("BrakeLights", whose brake lamps carlights switches in a level). Each wheel object
carries the wheel model ("Tyre"), which the vehicle controller turns and steers with the wheel
it stands for.

The garage shows the same six buses without physics (show_bus): the same body, glass, trim and
wheels, with the garage's livery scripts on the band, the back flag and a side sticker.
"""
from levelgen.objects import box_collider, renderer, thing
from levelgen.cargo import VEHICLE_LAYER, roof_cargo
from levelgen.plan import RIDE_HEIGHT

BODY_BOTTOM = 0.45  # ground clearance of the body's collider, metres
# The painted body's lower edge above the road: above the wheel centres (RIDE_HEIGHT + WHEEL_Y),
# so that the tyres show beneath it; the dark underbody fills in below, between the wheels.
SILL = 0.62
BUMPER_Y = 0.65  # the bumpers' middles above the road (0.4 m tall)
BRAKE_LAMP_Y = 1.11  # the tail lamps' brake lamps above the road
WIDTH = 2.5
BONNET = 1.6  # length of the engine bonnet ahead of the windscreen
BONNET_STYLES = ("bonnet", "mini")

# name, length, height, paint, style, axle positions from the front as fractions of the length
BUSES = [
    ("City", 12.0, 3.1, "BusJismCity", "city", (0.2, 0.78)),
    ("Coach", 13.5, 3.5, "BusJismCoach", "coach", (0.19, 0.72, 0.82)),
    ("Mini", 8.5, 2.8, "BusJismMini", "mini", (0.2, 0.8)),
    ("DoubleDecker", 11.0, 4.3, "BusJismDecker", "decker", (0.2, 0.78)),
    ("Articulated", 15.0, 3.1, "BusJismBendy", "bendy", (0.15, 0.5, 0.88)),
    ("School", 10.5, 3.0, "BusJismSchool", "bonnet", (0.14, 0.78)),
]


# The one per-mode part of the handling: the speed, in km/h, the forward gear settles at, by the
# kind of level (the "goal" of a mode's level table), written into every bus of that mode's
# scene. The rest of the handling is the VehicleController's own defaults (DriveSettings in
# src/platform/physics/drive_model.hpp).
TOP_SPEED_KMH = {
    # Parking modes: manoeuvring between barriers, gates and parked cars. Brisk enough to cross a
    # level quickly, slow enough that full brake stops the bus in under 5 m and that full lock
    # still turns it on an 18 m circle.
    "parking": 28,
    # Passenger routes: long open roads between the stops, at town speed.
    "passenger": 50,
}


def _box(name, m, material, size, position, **extra):
    return thing(name, [renderer("box", size, m(material))], position=position, **extra)


def bus(k, palette, position, heading, goal, scripts=()):
    """Bus k of a gameplay scene for levels of this goal: physics and handling, body, wheels and
    the in-level livery."""
    shape, mid_y, children, wheels, wheel_objects = _parts(k, palette, gameplay=True)
    band, flag = _livery_parts(k, palette)
    band["components"].append({"type": "ChangeColorInGame", "BackFlag": f"/Bus{k}/BackFlag#MeshRenderer",
                               **{body: palette(body) for body in LIVERY_BODIES},
                               **{flag_name: palette(flag_name) for flag_name in LIVERY_FLAGS}})
    extra_children, extra_scripts = [], []
    if goal == "passenger":
        # Loaded at a cargo level's bay (levelgen/cargo.py).
        extra_children, script = roof_cargo(k, palette, BUSES[k - 1][2] - RIDE_HEIGHT)
        extra_scripts.append(script)
    return thing(f"Bus{k}", [
        {"type": "RigidBody", "mass": round(1000 * BUSES[k - 1][1]), "angular_drag": 0.5},
        {"type": "VehicleController", "wheels": wheels, "top_speed_kmh": TOP_SPEED_KMH[goal]},
        box_collider(shape, center=(0, mid_y, 0), trigger=True),
        *scripts, *extra_scripts,
    ], children + wheel_objects + [band, flag] + extra_children, position=position, heading=heading, tag="bus",
        active=(k == 1))


def show_bus(k, palette, position, heading):
    """Bus k on the garage stage: its look without physics, with the garage liveries."""
    _, _, children, _, wheel_objects = _parts(k, palette, gameplay=False)
    band, flag = _livery_parts(k, palette)
    band["components"].append({"type": "ChangeCarColor", **{body: palette(body) for body in LIVERY_BODIES}})
    flag["components"].append({"type": "ChangeCarColor1", **{body: palette(flag_name)
                                                            for body, flag_name in zip(LIVERY_BODIES, LIVERY_FLAGS)}})
    length = BUSES[k - 1][1]
    bottom = BODY_BOTTOM - RIDE_HEIGHT
    # On the side, between the sill and the livery band.
    sticker = thing("Sticker", [{"type": "SpriteRenderer", "sprite": "Player1", "color": "#FFFFFF",
                                 "size": [0.7, 0.39]},
                                {"type": "ChangeCarColor2", **{s: s for s in STICKERS}}],
                    position=(WIDTH / 2 + 0.06, (SILL - RIDE_HEIGHT + bottom + 0.6) / 2, -length * 0.15),
                    euler=(0, -90, 0))
    # Its twin on the other side (ChangeCarColor3: the same stickers, its own choice).
    twin = thing("StickerLeft", [{"type": "SpriteRenderer", "sprite": "Player1", "color": "#FFFFFF",
                                  "size": [0.7, 0.39]},
                                 {"type": "ChangeCarColor3", **{s: s for s in STICKERS}}],
                 position=(-WIDTH / 2 - 0.06, (SILL - RIDE_HEIGHT + bottom + 0.6) / 2, -length * 0.15),
                 euler=(0, 90, 0))
    return thing(f"Bus{k}", children=children + wheel_objects + [band, flag, sticker, twin], position=position,
                 heading=heading, active=(k == 1))


# Livery materials by livery number 1..10 (ChangeColorInGame, ChangeCarColor) and the back flags
# and sticker sprites of numbers 1..9.
LIVERY_BODIES = ("America", "Brazil", "China", "Germany", "India", "Japan", "Nato", "Pak", "Russia", "GreenPlan")
LIVERY_FLAGS = tuple(f"FrontFlag{n}" for n in LIVERY_BODIES[:9])
STICKERS = tuple(f"Player{n}" for n in range(1, 10))


def _livery_parts(k, m):
    """The band round the body and the flag on the back, in their scene colours."""
    name, length, height, paint, style, axles = BUSES[k - 1]
    bottom = BODY_BOTTOM - RIDE_HEIGHT
    bonnet = BONNET if style in BONNET_STYLES else 0.0
    band_y = bottom + 0.75
    band = _box("Livery", m, "Trim", (WIDTH + 0.04, 0.3, length - bonnet - 0.8), (0, band_y, -bonnet / 2))
    # A sticker in the lower corner of the (lower) rear window.
    window_y, window_height = _rear_windows(style, height)[0]
    flag = _box("BackFlag", m, "Chrome", (0.45, 0.27, 0.02),
                (0.62, window_y - window_height / 2 + 0.22, -length / 2 - REAR_GLASS_OUT - 0.03))
    return band, flag


REAR_GLASS_OUT = 0.045  # the rear window's middle behind the back face


def _rear_windows(style, height):
    """Heights (middle, glass) of the rear windows in line with the side windows: a double
    decker has one on each deck."""
    top = height - RIDE_HEIGHT
    if style == "decker":
        return [(BODY_BOTTOM - RIDE_HEIGHT + 1.55, 1.0), (top - 0.75, 0.9)]
    return [(top - 0.85, 1.0)]


def _parts(k, palette, gameplay):
    """Shape, body middle, children, wheel list and wheel objects of bus k. The garage's copy
    leaves out what only driving needs: the colliders, the door trigger, the fire, the lights
    and the passengers."""
    name, length, height, paint, style, axles = BUSES[k - 1]
    m = palette
    bottom = BODY_BOTTOM - RIDE_HEIGHT
    body_height = height - BODY_BOTTOM
    mid_y = bottom + body_height / 2
    bonnet = BONNET if style in BONNET_STYLES else 0.0
    body_len = length - bonnet
    body_z = -bonnet / 2
    front = length / 2
    shape = (WIDTH, body_height, length)
    sill = SILL - RIDE_HEIGHT
    top = bottom + body_height
    bumper_y = BUMPER_Y - RIDE_HEIGHT
    # A double decker's main windows and windscreen are those of its lower deck.
    window_y = bottom + 1.55 if style == "decker" else bottom + body_height - 0.85
    glass_len = body_len - 2.4
    # The air-conditioning pod, the coach's long roof pod, the double decker's roof cap.
    roof = {"city": ((2.0, 0.3, 3.0), "Chrome"), "coach": ((2.2, 0.35, 6.0), "Trim"),
            "bonnet": ((1.8, 0.15, 2.5), "Chrome"), "mini": ((1.2, 0.12, 1.2), "Trim"), "decker": ((2.4, 0.1, length - 0.4), "BusJismDecker"),
            "bendy": ((2.0, 0.3, 4.0), "Chrome")}[style]
    children = [
        # On the vehicle layer: what a roadside parcel blows up on (levelgen/cargo.py).
        dict(thing("Chassis", [box_collider(shape, center=(0, mid_y, 0))], tag="Player"), layer=VEHICLE_LAYER),
        thing("MainBody", [renderer("rounded_box", (WIDTH, top - sill, body_len), m(paint))],
              position=(0, (top + sill) / 2, body_z)),
        thing("Roof", [renderer("rounded_box", roof[0], m(roof[1]))], position=(0, top + roof[0][1] / 2, body_z)),
        _box("WindowsLeft", m, "Glass", (0.04, 1.0, glass_len), (-WIDTH / 2 - 0.02, window_y, body_z - 0.6)),
        _box("WindowsRight", m, "Glass", (0.04, 1.0, glass_len), (WIDTH / 2 + 0.02, window_y, body_z - 0.6)),
        _box("Windscreen", m, "Glass", (WIDTH - 0.2, 1.3, 0.04), (0, window_y - 0.1, front - bonnet + 0.02)),
        thing("Bumper", [renderer("rounded_box", BUMPER, m("Trim"))], position=(0, bumper_y, front + 0.1)),
        # Where those boarding get on: from the bus side 2 m out, so that they meet it from the kerb.
        thing("Door", [box_collider((2.0, 2.0, 1.6), center=(0, 1.0, 0), trigger=True)],
              position=(WIDTH / 2 + 1.0, bottom, front - bonnet - 1.4), tag="ride"),
        thing("Fire", [{"type": "ParticleSystem", "shape": "cone", "emission_rate": 60, "lifetime": 1.2, "speed": 3,
                        "size": 0.6, "color": "#FF8A2A", "gravity": -0.2, "max_particles": 120}],
              position=(0, bottom + body_height, 0), euler=(-90, 0, 0), active=False),
        # At the lamps, tipped down so that the beam meets the road just ahead of the bumper.
        thing("Headlights", [{"type": "Light", "kind": "spot", "color": "#FFF6DC", "intensity": 6, "range": 40,
                              "spot_angle": 70}], position=(0, bottom + 0.6, front + 0.05), euler=(14, 0, 0),
              active=False),
        _box("InteriorEmpty", m, "Seat", (WIDTH - 0.6, 0.5, body_len - 3), (0, bottom + 0.55, body_z), tag="Empty"),
        _box("InteriorPassengers", m, "Shirt", (WIDTH - 0.8, 0.9, body_len - 3.2), (0, bottom + 1.0, body_z),
             tag="passengerinterior"),
        _box("Headlamps", m, "Headlamp", (WIDTH - 0.3, 0.2, 0.05), (0, bottom + 0.6, front + 0.01)),
    ]
    if not gameplay:
        driving_only = {"Chassis", "Door", "Fire", "Headlights", "InteriorPassengers"}
        children = [c for c in children if c["name"] not in driving_only]
    children += _style_parts(style, m, length, bottom, body_height, front, bonnet, window_y)
    children += _fittings(m, length, bottom, body_height, front, bonnet, window_y, axles)
    children += _window_band(style, m, length, bottom, body_height, bonnet, window_y)
    children += _back(style, m, height, front)
    wheels, wheel_objects = _wheels(k, length, axles, m)
    return shape, mid_y, children, wheels, wheel_objects


def _style_parts(style, m, length, bottom, body_height, front, bonnet, window_y):
    if style == "decker":  # the upper deck's windows
        y = bottom + body_height - 0.75
        return [_box("UpperWindowsLeft", m, "Glass", (0.04, 0.9, length - 1.2), (-WIDTH / 2 - 0.02, y, 0)),
                _box("UpperWindowsRight", m, "Glass", (0.04, 0.9, length - 1.2), (WIDTH / 2 + 0.02, y, 0)),
                _box("UpperWindscreen", m, "Glass", (WIDTH - 0.2, 0.9, 0.04), (0, y, front + 0.02))]
    sill = SILL - RIDE_HEIGHT
    top = bottom + body_height
    if style == "bendy":  # the joint between the two sections
        return [_box("Bellows", m, "Trim", (WIDTH + 0.06, top - sill + 0.02, 1.0), (0, (top + sill) / 2, 0))]
    # The bonnet stands on the body's sill, up to the window line's height below the windscreen.
    bonnet_top = bottom + 1.1
    bonnet_box = ((WIDTH - 0.3, bonnet_top - sill, bonnet), (0, (bonnet_top + sill) / 2, front - bonnet / 2))
    if style == "bonnet":  # a short engine bonnet ahead of the windscreen, and a stripe
        return [_box("Bonnet", m, "Trim", *bonnet_box),
                _box("StripeLeft", m, "Stripe", (0.03, 0.2, length - bonnet - 0.6), (-WIDTH / 2 - 0.03, window_y - 0.7,
                                                                                  -bonnet / 2)),
                _box("StripeRight", m, "Stripe", (0.03, 0.2, length - bonnet - 0.6), (WIDTH / 2 + 0.03, window_y - 0.7,
                                                                                   -bonnet / 2))]
    if style == "mini":  # a bonnet and a rounded high roof along the whole body
        return [_box("Bonnet", m, "Trim", *bonnet_box),
                thing("RoundRoof", [renderer("cylinder", (WIDTH - 0.1, length - bonnet - 0.3, 0.6), m("Chrome"))],
                      position=(0, top, -bonnet / 2), euler=(90, 0, 0))]
    if style == "coach":  # a luggage hold along the lower side, just under the livery band's face
        return [_box("Hold", m, "Chrome", (WIDTH + 0.02, 0.5, length * 0.45), (0, bottom + 0.5, -length * 0.1))]
    return []


# The passenger door's two leaves (bus_door models, 0.62 m wide each) either side of the
# middle of the door opening, and the driver's place: chair, steering wheel and the eye point of
# the driving camera's inside view ("DriverSeat"), all at the front left.
DOOR_LEAF = 0.62
ARCH_RADIUS = 0.66  # the wheel arch model's outer radius
DRIVER_X = -0.7


def _fittings(m, length, bottom, body_height, front, bonnet, window_y, axles):
    """The rear bumper, mirrors, wheel arches, the door, the driver's place, the destination sign
    and the number plates."""
    cab = front - bonnet  # the front face of the passenger body
    # The door stands clear of the front wheel's arch: ahead of it where the body leaves room
    # for both leaves, else just behind it.
    arch_front = length / 2 - axles[0] * length + ARCH_RADIUS
    if cab - arch_front >= 2 * DOOR_LEAF + 0.06:
        door_z = (arch_front + cab) / 2
    else:
        door_z = arch_front - 2 * ARCH_RADIUS - DOOR_LEAF - 0.05
    side = WIDTH / 2 + 0.03
    bumper_y = BUMPER_Y - RIDE_HEIGHT
    plate_out = 0.1 + BUMPER[2] / 2 + 0.01  # the plates' middles ahead of the bumpers' middles
    parts = [
        thing("RearBumper", [renderer("rounded_box", BUMPER, m("Trim"))], position=(0, bumper_y, -front - 0.1)),
        thing("MirrorLeft", [renderer("bus_mirror", (1, 1, 1), [m("Trim"), m("Chrome")])],
              position=(-WIDTH / 2, window_y + 0.35, cab - 0.25), euler=(0, 180, 0)),
        thing("MirrorRight", [renderer("bus_mirror", (1, 1, 1), [m("Trim"), m("Chrome")])],
              position=(WIDTH / 2, window_y + 0.35, cab - 0.25)),
        # Shut, the leaves close the opening; the rear one swings out first, the front one the other way.
        thing("Doors", [{"type": "BusDoors"}], [
            thing("LeafRear", [renderer("bus_door", (1, 1, 1), [m("Trim"), m("Glass")])],
                  position=(0, 0, -DOOR_LEAF)),
            thing("LeafFront", [renderer("bus_door", (1, 1, 1), [m("Trim"), m("Glass")])],
                  position=(0, 0, DOOR_LEAF), euler=(0, 180, 0))],
            position=(side, bottom + 0.05, door_z)),
        thing("DriverChair", [renderer("driver_seat", (1, 1, 1), [m("Seat"), m("Trim")])],
              position=(DRIVER_X, bottom + 0.15, cab - 1.25)),
        # Tilted back towards the driver, its column running down into the dashboard.
        thing("SteeringWheel", [renderer("steering_wheel", (1, 1, 1), [m("Trim")]),
                                {"type": "SteeringWheel", "ratio": 8}],
              position=(DRIVER_X, bottom + 1.2, cab - 0.7), euler=(-50, 180, 0)),
        thing("DestinationSign", [renderer("box", (WIDTH - 0.7, 0.32, 0.03), m("BusDestination"))],
              position=(0, window_y + 0.72, cab + 0.03)),
        thing("NumberPlateFront", [renderer("box", (0.52, 0.12, 0.02), m("NumberPlate"))],
              position=(0, bumper_y, front + plate_out)),
        # Larger at the back: what the follow camera reads.
        thing("NumberPlateRear", [renderer("box", (0.7, 0.16, 0.02), m("NumberPlate"))],
              position=(0, bumper_y, -front - plate_out), euler=(0, 180, 0)),
        # Dark between the wheels below the sill, in from the sides so that the tyres show
        # beside it from behind.
        thing("Underbody", [renderer("box", (WIDTH - 0.6, SILL + 0.02 - 0.3, length - 0.6), m("Trim"))],
              position=(0, (SILL + 0.02 + 0.3) / 2 - RIDE_HEIGHT, 0)),
    ]
    for a, fraction in enumerate(axles):
        z = length / 2 - fraction * length
        for name, x in (("L", -WIDTH / 2 - 0.05), ("R", WIDTH / 2 + 0.05)):
            parts.append(thing(f"Arch{a + 1}{name}", [renderer("wheel_arch", (1, 1, 1), m("Trim"))],
                               position=(x, WHEEL_Y, z)))
    return parts


BUMPER = (WIDTH + 0.08, 0.4, 0.3)  # the bumpers' size, wrapping round the body's corners


def _window_band(style, m, length, bottom, body_height, bonnet, window_y):
    """The dark pillars and rails of the side windows (and the upper deck's)."""
    body_len = length - bonnet
    bands = [("WindowPillars", window_y, 1.0, body_len - 2.4, -bonnet / 2 - 0.6)]
    if style == "decker":
        bands.append(("UpperWindowPillars", bottom + body_height - 0.75, 0.9, length - 1.2, 0))
    return [thing(name, [renderer("bus_window_pillars", (1, 1, 1), m("Trim"))], position=(0, y, z),
                  scale=(1, glass, glass_len)) for name, y, glass, glass_len, z in bands]


def _back(style, m, height, front):
    """The back: the rear windows in their frames, the route sign, the engine grille between
    the lamp clusters and the tail lamps themselves. The lamp models are drawn facing forward, so
    they stand turned round."""
    back = -front
    windows = _rear_windows(style, height)
    parts = []
    for n, (y, glass) in enumerate(windows):
        suffix = "" if n == 0 else "Upper"
        parts += [thing(f"Rear{suffix}WindowFrame", [renderer("rounded_box", (WIDTH - 0.3, glass + 0.16, 0.12),
                                                               m("Trim"))],
                        position=(0, y, back + 0.035)),
                  _box(f"Rear{suffix}Window", m, "Glass", (WIDTH - 0.5, glass, 0.04), (0, y, back - REAR_GLASS_OUT))]
    # Over the rear window, or on a double decker between its decks' windows.
    sign_y = (windows[0][0] + windows[0][1] / 2 + windows[1][0] - windows[1][1] / 2) / 2 if len(windows) > 1 \
        else height - RIDE_HEIGHT - 0.14
    lamp_y = BRAKE_LAMP_Y - RIDE_HEIGHT
    parts += [
        thing("RearSign", [renderer("box", (1.2, 0.21, 0.03), m("BusDestination"))], position=(0, sign_y, back - 0.02),
              euler=(0, 180, 0)),
        thing("RearTrim", [renderer("bus_rear_trim", (1, 1, 1), m("Trim"))], position=(0, lamp_y, back - 0.02),
              euler=(0, 180, 0)),
        thing("BrakeLights", [renderer("bus_tail_lamps", (1, 1, 1), [m("BrakeLampOff"), m("SignalOff")])],
              position=(0, lamp_y, back - 0.02), euler=(0, 180, 0)),
    ]
    return parts


# Where each tail lamp cluster's indicator lens is, across and above the brake lamps' middle.
INDICATOR_X, INDICATOR_UP = 1.08, 0.31

WHEEL_Y = -0.85  # the wheels' centres below the object origin, as the suspension rests
WHEEL_OUT = 0.1  # how far the drawn wheel stands out beyond the suspension point, to clear the body


def _wheels(k, length, axles, m):
    """The controller's wheel list and the wheel objects: front axle steers, the others drive."""
    wheels, objects = [], []
    for a, fraction in enumerate(axles):
        z = length / 2 - fraction * length
        for side, x in (("L", -1.05), ("R", 1.05)):
            name = f"Wheel{a + 1}{side}"
            tyre = thing("Tyre", [renderer("wheel", (1, 1, 1), [m("Tyre"), m("Chrome")])],
                         position=(WHEEL_OUT if x > 0 else -WHEEL_OUT, 0, 0))
            objects.append(thing(name, children=[tyre], position=(x, WHEEL_Y, z)))
            wheels.append({"position": [x, -0.5, round(z, 3)], "steer": a == 0, "drive": a > 0,
                           "handbrake": a == len(axles) - 1, "object": f"/Bus{k}/{name}"})
    return wheels, objects
