"""The water world of levels with a lake or a river beside the road ("WaterWorld" in L<n>).

    UnderwaterFx     at the water surface: fits the main camera with the underwater fog switch
                     (UnderwaterPostEffects) and feeds the caustic projector's matrix to the
                     shaders (ProjectorMatrix)
    CausticDecal     a decal box over the water bed: on the level's first showing it wraps a
                     caustic-light mesh around the ground under the water (CausticDecal); its
                     local -z looks up, so it covers the faces that face the sky
    Boat             a keyboard boat on the water (BoatSimulator: W / S along its length, A / D
                     turn), floating without gravity, its propeller turning at the stern (Rotate)
    Turntable        a buoy that the device's tilt turns (TiltAround)
"""
from levelgen.geometry import along
from levelgen.objects import box_collider, num, renderer, thing

SURFACE = 0.03       # the water plane's height above the ground (levelgen/level_objects.py)
BED_DEPTH = 0.5      # how far under the ground the decal box reaches
BOX_TOP = 0.02       # the box ends just under the water plane, so the decal stays on the bed


def _propeller(palette):
    """Two crossed blades behind the stern, on the boat's length (its x axis), which they turn about."""
    blades = [thing(f"Blade{k + 1}", [renderer("box", size, palette("Trim"))])
              for k, size in enumerate(((0.06, 0.8, 0.14), (0.06, 0.14, 0.8)))]
    return thing("Propeller", [{"type": "Rotate"}], blades, position=(-2.2, -0.1, 0))


def water_world(plan, palette, root_path):
    """The group of water objects of a level, or None when the level has no water."""
    water = next((p for p in plan.parts if p.kind == "water"), None)
    if water is None:
        return None
    b = water.box
    x, z = b.centre
    here = f"{root_path}/WaterWorld"
    thickness = BED_DEPTH + BOX_TOP
    decal = thing("CausticDecal", [{"type": "MeshRenderer", "materials": [palette("Caustics")]},
                                   {"type": "CausticDecal", "maxAngle": 60, "pushDistance": 0.04}],
                  position=(x, BOX_TOP - thickness / 2, z), euler=(90, b.heading, 0),
                  scale=(2 * b.half_width, 2 * b.half_length, thickness))
    effects = thing("UnderwaterFx", [
        {"type": "UnderwaterPostEffects", "FogDensity": 0.05, "SunShaftTargetPosition": [0, 7, 10]},
        {"type": "ProjectorMatrix", "GlobalMatrixNames": ["_CausticProjector"],
         "ProjectiveTranforms": [f"{here}/CausticDecal"]},
    ], position=(x, SURFACE, z))
    # The boat's length lies along its own x axis: the boat is pushed along its right axis.
    boat = thing("Boat", [
        renderer("box", (4.2, 0.6, 1.7), palette("BoatHull")),
        {"type": "RigidBody", "mass": 400, "drag": 1.2, "angular_drag": 2.5, "use_gravity": False,
         "freeze_position": [False, True, False], "freeze_rotation": [True, False, True]},
        box_collider((4.2, 0.6, 1.7)),
        {"type": "BoatSimulator"},
    ], [thing("Deck", [renderer("box", (1.6, 0.5, 1.3), palette("BoatDeck"))], position=(-0.6, 0.55, 0)),
        _propeller(palette)],
        position=(x, SURFACE + 0.45, z), heading=num(b.heading + 90))
    bx, bz = along(b.centre, b.heading, 0.6 * b.half_length, 0)
    buoy = thing("Turntable", [renderer("cylinder", (1.6, 0.4, 1.6), palette("Turntable")),
                               {"type": "TiltAround", "speed": 1}],
                 position=(bx, SURFACE + 0.2, bz), heading=b.heading)
    return thing("WaterWorld", children=[effects, decal, boat, buoy])
