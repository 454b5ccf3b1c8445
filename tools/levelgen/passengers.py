"""The people of a passenger level's stops and the screen fade of its cut-scenes.

    passenger(...)   a waiting or alighting figure: its script (passangerwalk, dropwalk), an
                     animator playing the walk clip, a path follower on its prepared path (both
                     disabled until boarding or alighting begins) and a small trigger body, so
                     that a waiting passenger who reaches the bus door (tagged "ride") boards
    passer_by(...)   someone walking up and down the pavement behind a stop: a node walker
                     (AgentTraffic on a PathPassenger) whose walk clip "maleWalk" is kept playing
                     by playanimation
    fade_overlay()   the black screen fade the stops' scripts show near the end of each cut-scene;
                     it fades in and out by itself and hides again (FadeOverlay)

The figures are the built-in person models in parts (levelgen/people.py): the walk clip swings
their legs about the hips and their arms about the shoulders.
"""
import math

from levelgen.objects import ground_point, thing, vec
from levelgen.people import HIP_HEIGHT, person

FADE = "/Canvas/Fade"  # the scene path of the fade overlay
WALK_SPEED = 1.3  # metres per second, walking to and from the bus and along the pavement
STRIDE = 0.75  # metres from one foot's step to the other's
CYCLE = 2 * STRIDE / WALK_SPEED  # seconds of one walk cycle: a step with each foot
LEG_SWING, ARM_SWING = 30.0, 24.0  # degrees forwards and back at a walk
CYCLE_KEYS = 8  # keys per cycle of each swinging limb
BODY_RADIUS, BODY_HEIGHT = 0.3, 1.7  # the trigger capsule a waiting passenger boards with
# The line those boarding walk along, metres right of the road's centreline: where a bus held at
# the stop has its door (whose trigger reaches 2 m out from the bus side). They step onto it
# DOOR_LINE[0] metres past the stop's middle and walk back along it to DOOR_LINE[1], so they meet
# the door wherever along the stop the bus stands; those alighting step out onto it at ALIGHT_AT.
DOOR_LATERAL = 2.0
DOOR_LINE = (3.0, -9.0)
ALIGHT_AT = -3.0
PAVEMENT_TURN = 8.0  # how fast a passer-by turns to face the way it walks (a node walker's rot)


def _swing(degrees, phase):
    """Keys of a limb swinging about its joint's x axis over one walk cycle, sine-shaped."""
    keys = []
    for i in range(CYCLE_KEYS + 1):
        t = CYCLE * i / CYCLE_KEYS
        keys.append({"time": round(t, 4),
                     "value": vec(degrees * math.sin(2 * math.pi * i / CYCLE_KEYS + phase), 0, 0)})
    return keys


def walk_clip(name):
    """The looping walk: each leg against the other, each arm against its leg."""
    limbs = (("LegL", LEG_SWING, 0.0), ("LegR", LEG_SWING, math.pi),
             ("ArmL", ARM_SWING, math.pi), ("ArmR", ARM_SWING, 0.0))
    return {"name": name, "loop": True,
            "curves": [{"path": path, "rotation": _swing(degrees, phase)} for path, degrees, phase in limbs]}


def _standing_clip():
    still = [{"time": 0, "value": vec(0, 0, 0)}]
    return {"name": "Stand", "loop": True,
            "curves": [{"path": path, "rotation": still} for path in ("LegL", "LegR", "ArmL", "ArmR")]}


def _animator(waiting):
    """A waiting passenger walks once its animator's "pick" is set; one who alights walks as soon
    as the animator is enabled. Disabled in the scene: the figure stands still until then."""
    walk = {"name": "Walk", "clip": walk_clip("Walk")}
    if not waiting:
        return {"type": "Animator", "states": [walk], "enabled": False}
    walk["when"] = [{"parameter": "pick"}]
    return {"type": "Animator", "bools": ["pick"], "states": [walk, {"name": "Stand", "clip": _standing_clip()}],
            "enabled": False}


def walk_points(forward, road_width, shelter_lateral, waiting):
    """The points of the walk of the passenger standing `forward` metres along the shelter, in
    the shelter's own space (its path is its child): those waiting walk from the shelter across
    the kerb to the door's line and along it until they meet the door; those alighting step out
    at the door, cross the kerb and walk off past the shelter."""
    def at(ahead, lateral):  # a point of the stop's ground: metres ahead of its middle, right of the road's
        return vec(lateral - shelter_lateral, HIP_HEIGHT, ahead)
    home, kerb = at(forward, road_width / 2 + 2.3), at(forward * 0.4, road_width / 2 - 0.8)
    if waiting:
        return [home, kerb] + [at(ahead, DOOR_LATERAL) for ahead in DOOR_LINE]
    return [at(ALIGHT_AT + forward * 0.4, DOOR_LATERAL), kerb, home, at(forward + 12, road_width / 2 + 2.3)]


def passenger(name, m, shirt, position, path, waiting):
    """A figure at `position` (local to its group) who walks the WaypointPath at `path` once
    boarding (waiting) or alighting begins; it stands where its walk begins."""
    components = [{"type": "passangerwalk" if waiting else "dropwalk"}, _animator(waiting),
                  {"type": "PathFollower", "path": path, "speed": WALK_SPEED, "turn_speed": 360, "enabled": False}]
    if waiting:
        # Moves with its path as a kinematic body, so that the bus door's trigger meets it.
        components += [{"type": "RigidBody", "mass": 70, "is_kinematic": True, "use_gravity": False},
                       {"type": "CapsuleCollider", "radius": BODY_RADIUS, "height": BODY_HEIGHT, "is_trigger": True}]
    return person(name, m, shirt, position, extra=components, walk=())


def passer_by(name, root, m, shirt, ends, top):
    """A node path between the two pavement points `ends` and the figure walking it to and fro.
    Returns the path (with its nodes) and the walker; `root` is the scene path of their parent."""
    nodes = [thing(f"Node{i}", position=ground_point(q, top + HIP_HEIGHT)) for i, q in enumerate(ends)]
    path = thing(f"{name}Path", [{"type": "PathPassenger",
                                  "nodes": [f"{root}/{name}Path/Node{i}" for i in range(len(ends))]}], nodes)
    walker = person(name, m, shirt, ground_point(ends[0], top + HIP_HEIGHT), walk=(), extra=[
        {"type": "AgentTraffic", "path": f"{root}/{name}Path#PathPassenger", "speed": WALK_SPEED,
         "rot": PAVEMENT_TURN},
        {"type": "LegacyAnimation", "clips": [walk_clip("maleWalk")], "clip": "maleWalk"},
        {"type": "playanimation"}])
    return [path, walker]


def fade_overlay():
    """Full screen, black, clear until a stop shows it; it takes no presses."""
    return {"name": "Fade", "active": False, "components": [
        {"type": "RectLayout", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 0, "blocks_raycasts": False},
        {"type": "Image", "color": [0, 0, 0, 1], "raycast_target": False},
        {"type": "FadeOverlay", "fade_in": 0.3, "hold": 0.2, "fade_out": 0.7}]}
