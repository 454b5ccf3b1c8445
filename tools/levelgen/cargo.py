"""The loading bay of a cargo level (a passenger level whose table row has the extra "cargo"), and
the roof cargo every bus of the passenger scene carries once loaded.

    CargoSetup       disableload: holds the two loose parcels still while the level appears,
                     then shows the bay (LoadingBay starts hidden)
    LoadingBay       on the road a little ahead of the start: a trigger with loadbox, which holds
                     the bus while its cargo goes on, under a fade
      Gantry         a frame over the bay whose hoist lowers a crate onto the bus roof; its
                     trigger (AnimatorScri) starts its animator when the bus drives in
      Loading        shown while the bus is held (loadbox's `load`): boxload markers that show
                     each bus's roof box and barrel, a childcount marker on the group
      Guide          the bay's drive-through cones a designer places the bay by; disablepath
                     hides them in play
    Parcels          loose parcels by the roadside (Package, tagged "Box"): a vehicle that hits one
                     blows it up; an oil drum (fire) catches fire when a parcel is pushed into it

On the buses (roof_cargo): "UpperBox" and "UpperBarrel" on the roof, hidden at the start of a
level by manageload on the bus until the bay loads them; the barrel carries the loadbarrel marker.
"""
from levelgen.geometry import along
from levelgen.objects import box_collider, renderer, thing, vec

BAY_AHEAD = 16.0  # metres from the start marker to the middle of the bay
BAY_LENGTH = 8.0
GANTRY_HEIGHT = 6.0  # metres above the road of the gantry's beam
HOIST_LOWERED = 4.5  # the hoist's height with its crate resting on a city bus's roof pod
HOIST_SECONDS = 1.5  # to lower the crate, and again to raise the empty hook
CRATE = (1.4, 0.9, 1.4)
BARREL = (0.8, 1.0, 0.8)
PARCEL = (0.8, 0.6, 0.8)
VEHICLE_LAYER = 8  # the layer of the buses' chassis: what a parcel blows up on
BUS_COUNT = 6


ROOF_RACK = 0.36  # metres above the body's top: over the tallest roof pod


def roof_cargo(k, palette, body_top):
    """Bus k's roof cargo and the script that hides it at the start of a level; `body_top` is
    the height of its body's top in its own space."""
    roof_top = body_top + ROOF_RACK
    box = thing("UpperBox", [renderer("box", CRATE, palette("BenchWood"))],
                position=(0, roof_top + CRATE[1] / 2, -1.2))
    barrel = thing("UpperBarrel", [renderer("cylinder", BARREL, palette("CarBlue")), {"type": "loadbarrel"}],
                   position=(0, roof_top + BARREL[1] / 2, 1.0))
    script = {"type": "manageload", "uperbox": f"/Bus{k}/UpperBox", "uperbarel": f"/Bus{k}/UpperBarrel"}
    return [box, barrel], script


def _hoist_clip():
    """Down with the crate onto the roof, let go of it (it shrinks away as the bus's own roof
    box appears), and up again."""
    high, low = GANTRY_HEIGHT - 0.6, HOIST_LOWERED
    down, up = HOIST_SECONDS, 2 * HOIST_SECONDS + 0.4
    return {"name": "Lower", "curves": [
        {"path": "Hoist", "position": [{"time": 0, "value": vec(0, high, 0)}, {"time": down, "value": vec(0, low, 0)},
                                      {"time": down + 0.4, "value": vec(0, low, 0)},
                                      {"time": up, "value": vec(0, high, 0)}]},
        {"path": "Hoist/Crate", "scale": [{"time": 0, "value": vec(1, 1, 1)}, {"time": down, "value": vec(1, 1, 1)},
                                          {"time": down + 0.05, "value": vec(0, 0, 0)}]}]}


def _gantry(m, width):
    posts = [thing(f"Post{side}", [renderer("box", (0.3, GANTRY_HEIGHT, 0.3), m("Trim"))],
                   position=(sign * (width / 2 + 0.4), GANTRY_HEIGHT / 2, 0)) for side, sign in (("L", -1), ("R", 1))]
    beam = thing("Beam", [renderer("box", (width + 1.1, 0.35, 0.4), m("BarrierRed"))],
                 position=(0, GANTRY_HEIGHT, 0))
    crate = thing("Crate", [renderer("box", CRATE, m("BenchWood"))], position=(0, -CRATE[1] / 2 - 0.1, 0))
    hoist = thing("Hoist", [renderer("box", (0.5, 0.2, 0.5), m("Trim"))], [crate],
                  position=(0, GANTRY_HEIGHT - 0.6, 0))
    return thing("Gantry", [box_collider((width, 3, BAY_LENGTH), center=(0, 1.5, 0), trigger=True),
                            {"type": "Animator", "states": [{"name": "Lower", "clip": _hoist_clip()}],
                             "enabled": False},
                            {"type": "AnimatorScri"}], [*posts, beam, hoist])


def loading_bay(plan, m, root, fade):
    """The objects of a cargo level's bay, under the level root at scene path `root`."""
    (sx, sz), heading = plan.start
    top = plan.top
    x, z = along((sx, sz), heading, BAY_AHEAD)
    width = plan.width - 0.5
    bay = f"{root}/LoadingBay"
    markers = [thing(f"Bus{k}{part}", [{"type": "boxload", "loadtodisable": f"/Bus{k}/Upper{part}"}])
               for k in range(1, BUS_COUNT + 1) for part in ("Box", "Barrel")]
    guide = thing("Guide", [{"type": "disablepath"}], [
        thing(f"Cone{i}", [renderer("cylinder", (0.3, 0.7, 0.3), m("BarrierRed"))],
              position=(sign * (width / 2 - 0.3), 0.35, end * BAY_LENGTH / 2))
        for i, (sign, end) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))])
    paint = thing("Paint", [renderer("plane", (width, 1, BAY_LENGTH), m("StopMarker"))], position=(0, 0.04, 0))
    bay_object = thing("LoadingBay", [
        box_collider((width, 3, BAY_LENGTH), center=(0, 1.5, 0), trigger=True),
        {"type": "loadbox", "load": f"{bay}/Loading", "fade": fade}],
        [paint, _gantry(m, width), thing("Loading", [{"type": "childcount"}, {"type": "detachload"}], markers,
                                         active=False), guide],
        position=(x, top, z), heading=heading, active=False)
    parcels = _parcels(plan, m, root, (x, z), heading)
    setup = thing("CargoSetup", [{"type": "disableload", "b1": f"{root}/Parcels/Parcel1",
                                  "b3": f"{root}/Parcels/Parcel3", "levelmanager": bay}])
    return [setup, bay_object, parcels]


def _parcels(plan, m, root, bay, heading):
    """Parcels on the verge beside the bay, and the oil drum among them."""
    top, side = plan.top, plan.width / 2 + 2.0
    # The template a parcel copies where it blows up: one burst when it starts, so the template
    # itself bursts out of sight below the ground.
    explosion = thing("Explosion", [{"type": "ParticleSystem", "shape": "cone", "cone_angle": 80, "emission_rate": 600,
                                     "lifetime": 0.8, "speed": 6, "size": 0.5, "color": "#FF7A1A",
                                     "gravity": 0.5, "looping": False, "duration": 0.3, "play_on_awake": True,
                                     "max_particles": 300}], position=(bay[0], top - 50, bay[1]), euler=(-90, 0, 0))
    children = [explosion]
    for i, ahead in enumerate((-3.0, -2.0, 2.0), 1):
        x, z = along(bay, heading, ahead, -side)
        children.append(thing(f"Parcel{i}", [
            renderer("box", PARCEL, m("BenchWood")), box_collider(PARCEL),
            {"type": "RigidBody", "mass": 15},
            {"type": "Package", "Explosion": f"{root}/Parcels/Explosion"}],
            position=(x, top + PARCEL[1] / 2, z), heading=heading, tag="Box"))
    x, z = along(bay, heading, 4.0, -side)
    flame = thing("Flame", [{"type": "ParticleSystem", "shape": "cone", "emission_rate": 60, "lifetime": 1.0,
                             "speed": 2.5, "size": 0.5, "color": "#FF8A2A", "gravity": -0.2, "max_particles": 100}],
                  position=(0, 0.6, 0), euler=(-90, 0, 0))
    children.append(thing("OilDrum", [renderer("cylinder", (0.7, 1.0, 0.7), m("CarRed")), box_collider((0.7, 1.0, 0.7)),
                                      {"type": "fire", "Fire": f"{root}/Parcels/OilDrum/Flame"}], [flame],
                          position=(x, top + 0.5, z)))
    return thing("Parcels", children=children)
