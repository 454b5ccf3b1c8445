"""Road hazards and walkers of a level: where they go (place, called by the plan before the walls
are laid) and their objects ("Hazards" in L<n>, built by HazardBuilder).

    Gate<k>       a yellow and black boom (touching it ends nothing: it only stops the bus; red
                  and white is kept for barriers) across the road that rises for the bus (barrierUpDown, on the object
                  with the trigger before the boom and the boom's LegacyAnimation "Raise"), and
                  across from its post Signal<k>, a traffic light that turns from red to green when the bus
                  reaches the trigger (openbarrier). Tagged "Gate" / "Signal" for drivers.
    Crossing<k>   a painted crossing; the walls have an opening on both sides with a post in it
                  (people pass, a bus does not), and two people walk across and along the
                  pavements, waiting at the kerb while the bus is near (TrafficAgent,
                  PedestrianController, WalkCycle; tagged "Pedestrian").
    Blast<k>      barrels on hazard-striped ground in a corner or at the edge of the road, clear
                  of the route: a bus that drives in is thrown up, explodes and loses (blast).
    Walker<k>     someone walking up and down the pavement beside a hazard (AgentTraffic on a
                  PathPassenger of two nodes).

The table ramps "boom_gates", "crossings" and "blast_zones" say how many a level has; a hazard
that finds no room is left out. Gates and crossings sit on straight stretches clear of corners,
cross streets, the bollard gates, the stops and each other; none on a raised road's crossings
(no pavement there) and none in levels with opponents (they race through, they do not wait).
"""
import math

from levelgen.geometry import Box, along, dist, turn_between
from levelgen.objects import box_collider, ground_point, kinematic_body, renderer, thing
from levelgen.people import HIP_HEIGHT, person

# Gates: the bus's trigger zone ends GATE_ZONE_END before the boom and reaches GATE_ZONE metres
# back, so that a bus slowing for the red light meets it a little before it would have to stop,
# and the boom is up by the time the bus reaches it; the boom takes BOOM_SWING
# seconds to rise, stays up BOOM_HOLD seconds (plenty for a bus starting from the line to pass)
# and falls again.
GATE_ZONE, GATE_ZONE_END = 14.0, 1.0
BOOM_HEIGHT, BOOM_SWING, BOOM_HOLD, BOOM_UP_DEGREES = 1.1, 1.8, 12.0, 80.0
POST_OUT = 0.9  # metres beyond the road's edge the gate's post and signal stand
SIGNAL_SCALE = 1.5  # the signal's size against the built-in traffic light model
# Crossings: the opening in the walls (a post in its middle leaves two gaps a person passes and
# a bus does not), the zebra's depth along the road, the two walking lines
# (each WALK_LINE from the crossing's middle), how far beyond the road's edge people wait at the
# kerb and walk the pavement, and how far along it they stroll before turning back.
OPENING, ZEBRA, WALK_LINE = 2.2, 3.6, 0.6
KERB_OUT, PAVEMENT_OUT, STROLL = 1.3, 3.5, 14.0
WALK_SPEED = 1.3  # metres per second of every walker
GIVE_WAY = 30.0  # metres: a walker at the kerb waits while the bus is this near
# Blast zones: none in the first BLAST_FROM_START metres, where a bus gets going; half the side
# of the square zone (a smaller one where the road has no room for it), and how far every part of it keeps from any
# drive (the keyboard driver wanders a little off the line).
BLAST_FROM_START, BLAST_HALF, BLAST_HALF_SMALL, BLAST_CLEARANCE = 60.0, 1.3, 0.9, 0.9
# Spacing along the road, in metres.
# A gate or crossing keeps well clear of cross streets, where the bus may have to wait for their
# traffic (and back off to let a car go): that queue must not reach back under a boom.
FROM_START, APART, FROM_BOLLARDS, FROM_STOPS, FROM_CROSS_STREETS, BLAST_APART = 40.0, 35.0, 10.0, 26.0, 32.0, 12.0
SHIRTS = ("ShirtYellow", "ShirtRed", "Shirt", "ShirtGreen", "ShirtWhite")


class Hazard:
    """A gate or crossing at distance s along segment i, or a blast zone's footprint."""

    def __init__(self, kind, segment=None, s=None, box=None):
        self.kind, self.segment, self.s, self.box = kind, segment, s, box


def place(plan, row, part_type):
    """Chooses the places of the level's hazards and adds what the walls and scenery must know:
    the openings in the walls at crossings (plan.openings), their posts and the ground people
    walk on (parts of kind "walk", which scenery keeps clear of). `part_type` makes a Part."""
    plan.hazards, plan.openings = [], []
    wanted = _kinds(plan, row)
    for kind, (i, s) in _spots(plan, wanted):
        plan.hazards.append(Hazard(kind, i, s))
        if kind == "crossing":
            _open_walls(plan, i, s, part_type)
    for box in _blast_boxes(plan, row.blast_zones, part_type):
        plan.hazards.append(Hazard("blast", box=box))


def _kinds(plan, row):
    """Gates and crossings in turn, as many of each as the row asks for."""
    gates = row.boom_gates if row.opponents == 0 else 0
    crossings = row.crossings if row.opponents == 0 and plan.top <= 0 else 0
    kinds = []
    for k in range(max(gates, crossings)):
        kinds += (["crossing"] if k < crossings else []) + (["gate"] if k < gates else [])
    return kinds


def _route_distance(plan, i, s):
    return sum(seg[3] for seg in plan.segments[:i]) + s


def _spots(plan, kinds):
    """(kind, (segment, s)) of the hazards of `kinds` spread evenly along the usable stretches
    (a crossing, whose walls open, also clear of the rails in them)."""
    count = len(kinds)
    if count == 0:
        return []
    stretches = plan._usable(18.0)
    avoid = [_route_distance(plan, *q) for q in _bollard_places(plan)]
    stops = []
    if plan.goal == "passenger":
        stops = [plan.pickup[0], plan.drop[0]]
    junctions = [along(plan.segments[j][0], plan.segments[j][2], s) for j, s in plan.gaps]
    total = sum(hi - lo for _, lo, hi in stretches)
    chosen = []
    for k, kind in enumerate(kinds):
        target = total * (k + 0.5) / count
        best = None
        for i, lo, hi in stretches:
            s = lo
            while s <= hi:
                d = _route_distance(plan, i, s)
                point = along(plan.segments[i][0], plan.segments[i][2], s)
                ok = (d >= FROM_START and all(abs(d - e) >= FROM_BOLLARDS for e in avoid) and
                      all(abs(d - _route_distance(plan, *c)) >= APART for _, c in chosen) and
                      all(dist(point, q) >= FROM_STOPS for q in stops) and
                      all(dist(point, q) >= FROM_CROSS_STREETS for q in junctions) and (kind != "crossing" or not _near_rail(plan, i, s)))
                score = abs(_covered(stretches, i, s) - target)
                if ok and (best is None or score < best[0]):
                    best = (score, (i, s))
                s += 1.0
        if best:
            chosen.append((kind, best[1]))
    return sorted(chosen, key=lambda c: _route_distance(plan, *c[1]))


def _covered(stretches, i, s):
    """How far into the usable stretches (i, s) lies."""
    before = 0.0
    for j, lo, hi in stretches:
        if j == i and lo <= s <= hi:
            return before + s - lo
        before += hi - lo
    return before


def _bollard_places(plan):
    out = []
    for part in plan.parts:
        if part.name != "Bollard":
            continue
        for i, (a, _, h, length) in enumerate(plan.segments):
            d = (part.box.centre[0] - a[0]) * math.sin(math.radians(h)) + \
                (part.box.centre[1] - a[1]) * math.cos(math.radians(h))
            if -1 <= d <= length + 1 and dist(along(a, h, d), part.box.centre) < plan.width:
                out.append((i, d))
                break
    return out


def _near_rail(plan, i, s):
    return any(j == i and lo - OPENING <= s <= hi + OPENING for j, _, lo, hi in getattr(plan, "rails", []))


def _open_walls(plan, i, s, part_type):
    a, _, h, _ = plan.segments[i]
    half = plan.width / 2
    for side in (-1, 1):
        plan.openings.append((i, side, s - OPENING / 2, s + OPENING / 2))
        post = Box(along(a, h, s, side * (half + 0.2)), h, 0.2, 0.2)
        plan.parts.append(part_type("bound", post, plan.top, 1.0, "Post"))
        walk = Box(along(a, h, s, side * (half + PAVEMENT_OUT / 2 + 0.5)), h, PAVEMENT_OUT / 2 + 1.0,
                   STROLL + 1.0)
        plan.parts.append(part_type("walk", walk, plan.top, 0.0, "Walk"))


def _blast_boxes(plan, count, part_type):
    """Up to `count` square zones clear of every drive: the outside of corners first, then the
    edges of the road."""
    candidates = []
    half = plan.width / 2
    for k in range(1, len(plan.vertices) - 1):
        h0, h1 = plan.segments[k - 1][2], plan.segments[k][2]
        turn = turn_between(h0, h1)
        if abs(turn) < 1:
            continue
        side = 1 if turn > 0 else -1  # the inside of the turn
        outer = along(plan.vertices[k], h0, half * math.tan(math.radians(abs(turn)) / 2), -side * half)
        v = plan.vertices[k]
        d = dist(outer, v)
        inset = BLAST_HALF * math.sqrt(2) + 0.3
        centre = (outer[0] + (v[0] - outer[0]) * inset / d, outer[1] + (v[1] - outer[1]) * inset / d)
        candidates.append(Box(centre, (h0 + turn / 2) % 360, BLAST_HALF, BLAST_HALF))
    for size in (BLAST_HALF, BLAST_HALF_SMALL):
        for i, lo, hi in plan._usable(12.0):
            a, _, h, _ = plan.segments[i]
            s = lo + 6.0
            while s < hi - 6.0:
                for side in (1, -1):
                    candidates.append(Box(along(a, h, s, side * (half - size - 0.2)), h, size, size))
                s += 3.0
    chosen = []
    for box in candidates:
        if len(chosen) == count:
            break
        grown = part_type("zone", Box(box.centre, box.heading, box.half_width + BLAST_CLEARANCE,
                                      box.half_length + BLAST_CLEARANCE), plan.top, 2.0)
        if plan._blocks_a_drive(grown) or dist(box.centre, plan.start[0]) < BLAST_FROM_START:
            continue
        if any(dist(box.centre, c.centre) < BLAST_APART for c in chosen):
            continue
        if any(q.kind in ("barrier", "bound") and q.box.overlaps(box) for q in plan.parts):
            continue
        if any(h.kind != "blast" and dist(along(plan.segments[h.segment][0], plan.segments[h.segment][2], h.s),
                                          box.centre) < 16.0 for h in plan.hazards):
            continue
        chosen.append(box)
    return chosen


class HazardBuilder:
    def __init__(self, plan, palette, root_path):
        self.plan, self.m, self.root = plan, palette, f"{root_path}/Hazards"
        self.count = {}

    def _name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    def build(self):
        children = []
        makers = {"gate": self._gate, "crossing": self._crossing, "blast": self._blast}
        for hazard in self.plan.hazards:
            children += makers[hazard.kind](hazard)
        return thing("Hazards", children=children)

    def _place(self, h, forward=0.0, lateral=0.0):
        a, _, heading, _ = self.plan.segments[h.segment]
        return along(a, heading, h.s + forward, lateral), heading

    # -- gates ---------------------------------------------------------------------------------

    def _gate(self, h):
        name, signal = self._name("Gate"), self._name("Signal")
        half, top = self.plan.width / 2, self.plan.top
        (x, z), heading = self._place(h)
        zone = (self.plan.width, 3.0, GATE_ZONE)
        zone_centre = -(GATE_ZONE_END + GATE_ZONE / 2)
        pivot_x = half + POST_OUT
        arm = self.plan.width + POST_OUT - 0.2
        up, swing, hold = BOOM_UP_DEGREES, BOOM_SWING, BOOM_HOLD
        clip = {"name": "Raise", "curves": [{"path": "Boom", "rotation": [
            {"time": 0, "value": [0, 0, 0]}, {"time": swing, "value": [0, 0, -up]},
            {"time": swing + hold, "value": [0, 0, -up]}, {"time": 2 * swing + hold, "value": [0, 0, 0]}]}],
            "events": [{"time": 0, "name": "Play"}, {"time": swing + hold, "name": "Play"}]}
        stripes = [thing(f"Stripe{k + 1}", [renderer("box", (0.7, 0.16, 0.16), self.m("HazardBlack"))],
                         position=(-arm / 2 + 1.4 * k + 1.05, 0, 0))
                   for k in range(int(arm / 1.4))]
        boom = thing("Boom", [kinematic_body(80), box_collider((arm, 0.15, 0.15), center=(-arm / 2, 0, 0))],
                     [thing("Arm", [renderer("box", (arm, 0.15, 0.15), self.m("HazardYellow"))], stripes,
                            position=(-arm / 2, 0, 0))],
                     position=(pivot_x, BOOM_HEIGHT, 0))
        post = thing("Post", [renderer("box", (0.35, 1.3, 0.35), self.m("LampPost")), box_collider((0.35, 1.3, 0.35))],
                     position=(pivot_x, 0.65, 0))
        counterweight = thing("Counterweight", [renderer("box", (0.5, 0.35, 0.35), self.m("HazardBlack"))],
                              position=(pivot_x + 0.4, BOOM_HEIGHT, 0))
        gate = thing(name, [box_collider(zone, center=(0, 1.5, zone_centre), trigger=True),
                            {"type": "AudioSource", "clip": "boom_motor", "volume": 0.8},
                            {"type": "LegacyAnimation", "play_automatically": False, "clip": "Raise",
                             "clips": [clip]}, {"type": "barrierUpDown"}],
                     [post, counterweight, boom], position=(x, top, z), heading=heading, tag="Gate")
        return [gate, self._signal(signal, h, zone, zone_centre)]

    def _signal(self, name, h, zone, zone_centre):
        """The traffic light beside the boom, facing the bus, red until the bus arrives."""
        half = self.plan.width / 2
        # On the left, across the road from the boom's post, where a driver sees it past the bus.
        lateral = -(half + POST_OUT + 0.3)
        (x, z), heading = self._place(h, -1.2, lateral)
        path = f"{self.root}/{name}"
        off = self.m("SignalDark")
        # The light is drawn SIGNAL_SCALE times the model's size, so that its lamps are seen from
        # where a bus has to slow; each lit lamp also throws a little light of its colour round it.
        k = SIGNAL_SCALE
        lamps = [thing(lamp, [renderer("cylinder", (0.2 * k, 0.02, 0.2 * k), self.m(f"Signal{lamp}"))],
                       [thing("Glow", [{"type": "Light", "kind": "point", "color": colour, "intensity": 1.5,
                                        "range": 5}], position=(0, 0.3, 0))],
                       position=(0, y * k, 0.19 * k), euler=(90, 0, 0), active=lamp == "Red")
                 for lamp, y, colour in (("Red", 3.4, "#FF3020"), ("Green", 2.8, "#30FF60"))]
        head = thing("Head", [renderer("traffic_light", (1, 1, 1),
                                       [self.m("LampPost"), self.m("Trim"), off, off, off])], scale=(k, k, k))
        # The signal faces back down the road; its trigger, in its own frame, covers the bus's zone.
        return thing(name, [box_collider(zone, center=(lateral, 1.5, -(zone_centre + 1.2)), trigger=True),
                            {"type": "openbarrier", "red": f"{path}/Red", "green": f"{path}/Green"}],
                     [head, *lamps], position=(x, self.plan.top, z), heading=(heading + 180) % 360, tag="Signal")

    # -- crossings -----------------------------------------------------------------------------

    def _crossing(self, h):
        name = self._name("Crossing")
        half, top = self.plan.width / 2, self.plan.top
        (x, z), heading = self._place(h)
        stripes = []
        k, across = 0, -half + 0.6
        while across < half - 0.5:
            stripes.append(thing(f"Zebra{k + 1}", [renderer("plane", (0.5, 1, ZEBRA), self.m("ZebraPaint"))],
                                 position=(across + 0.25, 0.045, 0)))
            across += 1.0
            k += 1
        far, kerb = half + PAVEMENT_OUT, half + KERB_OUT
        # One loop for both walkers: across on one line, along the far pavement and back, across
        # on the other line, along the near pavement and back. The kerb points are where they wait.
        loop = [(-WALK_LINE, -far), (-WALK_LINE, -kerb), (-WALK_LINE, kerb), (-WALK_LINE, far), (-STROLL, far),
                (WALK_LINE, far), (WALK_LINE, kerb), (WALK_LINE, -kerb), (WALK_LINE, -far), (STROLL, -far)]
        points = [ground_point((lat, f), HIP_HEIGHT) for f, lat in loop]  # in the crossing's frame
        path = f"{self.root}/{name}/WalkPath"
        walkers = [thing("WalkPath", [{"type": "WaypointPath", "points": points, "closed": True}])]
        for j, start in enumerate((0, 5)):
            n = self._name("Pedestrian")
            walkers.append(person(n, self.m, SHIRTS[(j + len(self.count)) % len(SHIRTS)], points[start], extra=[
                kinematic_body(70), box_collider((0.6, 1.75, 0.5), center=(0, 0, 0), trigger=True),
                {"type": "TrafficAgent", "path": f"{path}#WaypointPath", "cruise_speed": WALK_SPEED,
                 "loop": True, "start_index": start, "turn_speed": 300, "wait_at": [1, 6],
                 "give_way_tag": "Player", "give_way_distance": GIVE_WAY},
                {"type": "Animator", "floats": ["speed", "direction"]}, {"type": "PedestrianController"}]))
            walkers[-1]["tag"] = "Pedestrian"
        crossing = thing(name, children=[thing("Zebra", children=stripes), *walkers], position=(x, top, z),
                         heading=heading)
        return [crossing, *self._walker(h, half + PAVEMENT_OUT + 1.2)]

    def _walker(self, h, lateral):
        """A node walker up and down the pavement across the road from the crossing's far loop."""
        name = self._name("Walker")
        top = self.plan.top
        nodes = []
        for k, forward in enumerate((-STROLL - 4, STROLL + 4)):
            (x, z), _ = self._place(h, forward, lateral)
            nodes.append(thing(f"Node{k + 1}", position=(x, top + HIP_HEIGHT, z)))
        path = f"{self.root}/{name}Path"
        route = thing(f"{name}Path", [{"type": "PathPassenger", "nodes": [f"{path}/Node1", f"{path}/Node2"]}], nodes)
        start = nodes[0]["position"]
        walker = person(name, self.m, SHIRTS[len(self.count) % len(SHIRTS)], start, extra=[
            {"type": "AgentTraffic", "path": f"{path}#PathPassenger", "speed": WALK_SPEED, "rot": 6}])
        return [route, walker]

    # -- blast zones ---------------------------------------------------------------------------

    def _blast(self, h):
        name = self._name("Blast")
        b, top = h.box, self.plan.top
        side = 2 * b.half_width
        marks = [thing(f"Mark{k + 1}", [renderer("plane", (side / 5, 1, side), self.m("HazardBlack"))],
                       position=(-side / 2 + side / 5 * (k * 2 + 1.5), 0.02, 0), euler=(0, 45, 0), scale=(1, 1, 0.7))
                 for k in range(2)]
        ground = thing("Ground", [renderer("plane", (side, 1, side), self.m("HazardYellow"))],
                       marks, position=(0, 0.05, 0))
        barrels = [thing(f"Barrel{k + 1}", [renderer("cylinder", (0.6, 0.9, 0.6), self.m("BarrelRed"))],
                         [thing("Band", [renderer("cylinder", (0.62, 0.18, 0.62), self.m("HazardYellow"))])],
                         position=(dx, 0.45, dz))
                   for k, (dx, dz) in enumerate(((-0.4, -0.35), (0.4, -0.3), (0.0, 0.4)))]
        explosion = self._explosion()
        return [thing(name, [box_collider((side, 2.5, side), center=(0, 1.25, 0), trigger=True),
                             {"type": "blast", "explosion": f"{self.root}/{name}/Explosion",
                              "gameOverPanel": "/Canvas/LevelFailed"}],
                      [ground, *barrels, explosion], position=(b.centre[0], top, b.centre[1]), heading=b.heading)]

    def _explosion(self):
        """Hidden until the zone goes off: a fireball that swells and fades, sparks and smoke, a
        flash of light and the bang (the clip's event plays the source's clip)."""
        grow = {"name": "Burst", "curves": [{"path": "Fireball", "scale": [
            {"time": 0, "value": [0.5, 0.5, 0.5]}, {"time": 0.35, "value": [7, 6, 7]},
            {"time": 1.6, "value": [9, 8, 9]}, {"time": 2.4, "value": [0, 0, 0]}]},
            {"path": "Flash", "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 1.2, "value": [1, 1, 1]},
                                        {"time": 1.6, "value": [0, 0, 0]}]}],
            "events": [{"time": 0, "name": "Play"}]}
        return thing("Explosion", [{"type": "AudioSource", "clip": "explosion", "volume": 1},
                                   {"type": "LegacyAnimation", "clip": "Burst", "play_automatically": True,
                                    "clips": [grow]}],
                     [thing("Fireball", [renderer("sphere", (1, 1, 1), self.m("Fireball"))], position=(0, 1.5, 0)),
                      thing("Flash", [{"type": "Light", "kind": "point", "color": "#FF9A3C", "intensity": 6,
                                       "range": 30}], position=(0, 3, 0)),
                      thing("Sparks", [{"type": "ParticleSystem", "shape": "cone", "cone_angle": 60,
                                        "cone_radius": 1, "emission_rate": 400, "duration": 0.4, "looping": False,
                                        "lifetime": 1.6, "speed": 12, "size": 0.25, "gravity": 0.6,
                                        "color": "#FFB040", "max_particles": 200, "world_space": True}],
                            position=(0, 0.5, 0), euler=(-90, 0, 0)),
                      thing("Smoke", [{"type": "ParticleSystem", "shape": "cone", "cone_angle": 25,
                                       "cone_radius": 1.5, "emission_rate": 60, "duration": 2.5, "looping": False,
                                       "lifetime": 3.5, "speed": 3, "size": 1.2, "gravity": -0.05,
                                       "color": "#3A3A3AB0", "max_particles": 220, "world_space": True}],
                            position=(0, 1, 0), euler=(-90, 0, 0))],
                     active=False)
