"""A level's layout on the ground, worked out from its table row (see table.py).

The plan holds everything the scene needs as plain geometry: the road's centreline and width,
the route the bus drives (the centreline with rounded corners, ending where the bus stops), the
parking spot and its bay or the two stops, kerbs, barriers, cross streets with traffic loops,
opponents' paths, water, game-over zones and scenery. Barriers that would touch a bus driving
the route are errors, except roadside rails, which are left out where they would (a rail may
only line the road, never block it).
"""
import math

from levelgen.geometry import (Box, along, dist, heading_of, point_at, point_segment_distance, right_of,
                               rounded, samples, segments_distance, turn_between, length_of)

BUS_HALF_WIDTH, BUS_HALF_LENGTH = 1.25, 6.0  # the bus-sized box every route is checked with
OPPONENT_HALF_WIDTH, OPPONENT_HALF_LENGTH = 1.1, 3.0
RIDE_HEIGHT = 1.4  # a vehicle's origin above the road when it rests on its wheels
KERB_WIDTH, KERB_HEIGHT = 0.3, 0.15
RAIL_LENGTH, RAIL_WIDTH, BARRIER_HEIGHT = 4.0, 0.3, 1.0
WALL = 0.5  # thickness of the bay walls
BOLLARD = 0.4
CROSS_WIDTH, CROSS_ARM = 7.0, 22.0
START_APRON = 10.0  # road behind the start marker
PASSENGER_RUN_OUT = 15.0  # road beyond the drop-off
FINISH_STRIP = 2.0  # depth of the spot's trigger at the back of the bay
STOP_LENGTH = 10.0
ROAD_SURFACE = 0.03  # thickness of a road laid on the ground


class Part:
    """One box of the level: a footprint, its height range and what it is."""

    def __init__(self, kind, box, bottom, height, name=""):
        self.kind, self.box, self.bottom, self.height, self.name = kind, box, bottom, height, name


class LevelPlan:
    def __init__(self, row, goal):
        self.row, self.goal, self.number = row, goal, row.number
        self.width = row.road_width
        self.top = row.elevation  # height of the road surface
        self.parts = []  # Part list: road, kerb, barrier, water, zone, cross
        self.traffic = []  # (loop points, [start indices])
        self.opponents = []  # (start point, heading, path points)
        self.scenery = []  # (kind, point, heading)
        self._centreline(row)
        self._route_and_goal(row)
        self._cross_streets(row)
        self._opponents(row)
        self._drives = [(samples(self.route, 1.0), BUS_HALF_WIDTH, BUS_HALF_LENGTH)]
        self._drives += [(samples(path, 1.0), OPPONENT_HALF_WIDTH, OPPONENT_HALF_LENGTH)
                         for _, _, path in self.opponents]
        self._road()
        self._kerbs()
        self._bay()
        self._gates(row)
        self._rails(row)
        self._water(row)
        self._sky_zone()
        self._scenery()

    # -- centreline, route and goal ------------------------------------------------------------

    def _centreline(self, row):
        x, z, h = row.start
        self.vertices = [(x, z)]
        for turn, metres in row.moves:
            h = (h + turn) % 360
            self.vertices.append(along(self.vertices[-1], h, metres * row.length_scale))
        self.segments = [(a, b, heading_of(a, b), dist(a, b)) for a, b in zip(self.vertices, self.vertices[1:])]
        for i, (a, b, _, _) in enumerate(self.segments):
            for j, (c, d, _, _) in enumerate(self.segments):
                if j > i + 1 and segments_distance(a, b, c, d) < self.width + 8:
                    raise ValueError(f"level {self.number}: road segments {i} and {j} come too close")

    def _radius(self, turn):
        room = self.width / 2 - BUS_HALF_WIDTH
        return min(15.0, max(4.0, room / (1 - math.cos(math.radians(turn) / 2))))

    def _route_and_goal(self, row):
        a, b, h, length = self.segments[-1]
        if self.goal == "parking":
            if length < row.spot_length / 2 + 14:
                raise ValueError(f"level {self.number}: the last stretch is too short for the bay")
            self.spot = (b, h, row.spot_width, row.spot_length)
            end = along(b, h, row.spot_length / 2 - BUS_HALF_LENGTH - 0.5)
            self.route = rounded(self.vertices[:-1] + [end], self._radius)
        else:
            self.route = rounded(self.vertices, self._radius)
            total = length_of(self.vertices)
            self.pickup = self._straight_point(row.pickup_at * total)
            self.drop = (b, h)
        self.start = (self.vertices[0], self.segments[0][2])

    def _straight_point(self, distance):
        """A point of the centreline near `distance`, at least 14 m from either end of its segment."""
        _, _, i = point_at(self.vertices, distance)
        before = sum(s[3] for s in self.segments[:i])
        a, _, h, length = self.segments[i]
        s = min(max(distance - before, 14.0), length - 14.0)
        if s < 14.0:
            raise ValueError(f"level {self.number}: no straight stretch for the pick-up stop")
        return along(a, h, s), h

    # -- road, kerbs, bay ----------------------------------------------------------------------

    def _extents(self, i):
        """How far the road of segment i reaches behind its start and beyond its end."""
        back = START_APRON if i == 0 else self.width / 2
        if i < len(self.segments) - 1:
            front = self.width / 2
        elif self.goal == "parking":
            front = self.spot[3] / 2 + WALL
        else:
            front = PASSENGER_RUN_OUT
        return back, front

    def _piece(self, kind, i, s0, s1, lateral, half_width, bottom, height):
        a, _, h, _ = self.segments[i]
        centre = along(a, h, (s0 + s1) / 2, lateral)
        self.parts.append(Part(kind, Box(centre, h, half_width, (s1 - s0) / 2), bottom, height))

    def _road(self):
        # A raised road (the sky look) is a solid deck one metre deep; otherwise a thin surface
        # just above the ground (vehicles roll on the ground's collider there).
        for i, (_, _, _, length) in enumerate(self.segments):
            back, front = self._extents(i)
            if self.top > 0:
                self._piece("road", i, -back, length + front, 0, self.width / 2, self.top - 1.0, 1.0)
            else:
                self._piece("road", i, -back, length + front, 0, self.width / 2, 0.0, ROAD_SURFACE)

    def _kerbs(self):
        offset = self.width / 2 + KERB_WIDTH / 2
        n = len(self.segments)
        for i, (_, _, h, length) in enumerate(self.segments):
            back, front = self._extents(i)
            for side in (-1, 1):
                s0, s1 = -back, length + front
                if i > 0:
                    s0 = self._corner_trim(i - 1, side, start=True)
                if i < n - 1:
                    s1 = length + self._corner_trim(i, side, start=False)
                for lo, hi in self._minus_gaps(i, s0, s1):
                    self._piece("kerb", i, lo, hi, side * offset, KERB_WIDTH / 2, self.top, KERB_HEIGHT)
        # Ends across the road: behind the start and at the far end.
        ends = ((0, -START_APRON - KERB_WIDTH), (n - 1, self.segments[-1][3] + self._extents(n - 1)[1]))
        for i, s in ends:
            self._piece("kerb", i, s, s + KERB_WIDTH, 0, self.width / 2 + KERB_WIDTH, self.top, KERB_HEIGHT)

    def _corner_trim(self, i, side, start):
        """Where the kerb on `side` (-1 left, 1 right) meets the corner after segment i.

        On the inside of the turn both kerbs stop short of the corner, on the outside they
        reach past it, so that the two edges meet.
        """
        turn = turn_between(self.segments[i][2], self.segments[i + 1][2])
        t = (self.width / 2 + KERB_WIDTH) * math.tan(math.radians(abs(turn)) / 2)
        inside = (turn > 0) == (side > 0)
        trim = -t if inside else t
        return -trim if start else trim

    def _bay(self):
        if self.goal != "parking":
            return
        centre, h, w, length = self.spot
        i = len(self.segments) - 1
        s = self.segments[i][3]
        for side in (-1, 1):
            self._barrier(i, s - length / 2, s + length / 2, side * (w / 2 + WALL / 2), WALL / 2, "BayWall")
            inner, outer = w / 2 + WALL, self.width / 2
            if outer - inner > 0.2:  # the mouth: from the bay wall out to the road's edge
                self._barrier(i, s - length / 2 - WALL, s - length / 2, side * (inner + outer) / 2,
                              (outer - inner) / 2, "BayMouth")
        self._barrier(i, s + length / 2, s + length / 2 + WALL, 0, w / 2 + WALL, "BayBack")

    def _barrier(self, i, s0, s1, lateral, half_width, name, height=BARRIER_HEIGHT):
        self._piece("barrier", i, s0, s1, lateral, half_width, self.top, height)
        self.parts[-1].name = name
        if self._blocks_a_drive(self.parts[-1]):
            raise ValueError(f"level {self.number}: {name} on segment {i} is in the way of the route")

    # -- gates, rails ---------------------------------------------------------------------------

    def _usable(self, margin):
        """(segment, s0, s1): stretches at least `margin` from corners, the bay and cross streets."""
        out = []
        for i, (_, _, _, length) in enumerate(self.segments):
            s0 = 6.0 if i == 0 else margin
            s1 = length - margin
            if i == len(self.segments) - 1:
                s1 = length - (self.spot[3] / 2 + margin if self.goal == "parking" else 6.0)
            out.extend((i, lo, hi) for lo, hi in self._minus_gaps(i, s0, s1, extra=6.0) if hi - lo > 1)
        return out

    def _gates(self, row):
        """Pairs of bollards the bus has to pass between, spread evenly along the route."""
        if row.gates == 0:
            return
        stretches = self._usable(20.0)  # clear of the corners, where the route bends
        total = sum(hi - lo for _, lo, hi in stretches)
        if total < row.gates * 2:
            raise ValueError(f"level {self.number}: no straight stretch for {row.gates} gates")
        half_gap = BUS_HALF_WIDTH + row.gate_clearance
        for k in range(row.gates):
            d = total * (k + 0.5) / row.gates
            for i, lo, hi in stretches:
                if d <= hi - lo:
                    for side in (-1, 1):
                        self._barrier(i, lo + d - BOLLARD / 2, lo + d + BOLLARD / 2, side * (half_gap + BOLLARD / 2),
                                      BOLLARD / 2, "Bollard")
                    break
                d -= hi - lo

    def _rails(self, row):
        """Guard rails outside the kerbs; one that would touch a drive or another road is left out."""
        offset = self.width / 2 + KERB_WIDTH + 0.2 + RAIL_WIDTH / 2
        for i, lo, hi in self._usable(10.0):
            count = round(row.rails_per_100m * (hi - lo) / 100)
            for k in range(count):
                s = lo + (hi - lo) * (k + 0.5) / count
                for side in (-1, 1):
                    self._piece("barrier", i, s - RAIL_LENGTH / 2, s + RAIL_LENGTH / 2, side * offset, RAIL_WIDTH / 2,
                                self.top, BARRIER_HEIGHT)
                    rail = self.parts[-1]
                    rail.name = "Rail"
                    if self._blocks_a_drive(rail) or self._near_other_road(rail.box.centre, i, 1.5):
                        self.parts.pop()

    def _blocks_a_drive(self, part):
        """Whether a vehicle driving the route (or an opponent's path) would touch the part.

        The vehicle's box is placed every metre along the drive, turned along it; the content
        tests repeat this check more finely on the scene as loaded.
        """
        cx, cz = part.box.centre
        for drive, half_width, half_length in self._drives:
            reach = part.box.radius() + math.hypot(half_width, half_length)
            for p, h in drive:
                if abs(p[0] - cx) < reach and abs(p[1] - cz) < reach and \
                        Box(p, h, half_width, half_length).overlaps(part.box):
                    return True
        return False

    def _near_other_road(self, p, own, clearance):
        return any(j != own and point_segment_distance(p, a, b) < self.width / 2 + clearance
                   for j, (a, b, _, _) in enumerate(self.segments))

    # -- cross streets and traffic -------------------------------------------------------------

    def _cross_streets(self, row):
        """Side streets crossing the road at the middle of its longest stretches, each with a loop of traffic."""
        self.gaps = []  # (segment, s): where a cross street meets the road
        last = len(self.segments) - 1
        order = sorted(range(len(self.segments)), key=lambda i: -self.segments[i][3])
        for i in order:
            if len(self.gaps) == row.cross_streets:
                break
            a, b, h, length = self.segments[i]
            s = length / 2 if i != last or self.goal != "parking" else (length - self.spot[3] / 2) / 2
            if s < 15:
                continue
            reach = self.width / 2 + CROSS_ARM
            ends = (along(a, h, s, -reach), along(a, h, s, reach))
            if any(j != i and segments_distance(*ends, c, d) < self.width / 2 + CROSS_WIDTH / 2 + 3
                   for j, (c, d, _, _) in enumerate(self.segments)):
                continue
            self.gaps.append((i, s))
            centre = along(a, h, s)
            hc = (h + 90) % 360
            # A hair above the main road, so that the crossing draws as one surface.
            self.parts.append(Part("cross", Box(centre, hc, CROSS_WIDTH / 2, reach), self.top, ROAD_SURFACE + 0.005))
            for side in (-1, 1):  # the side street's kerbs, on both arms
                for arm in (-1, 1):
                    mid = (self.width / 2 + KERB_WIDTH + reach) / 2
                    kerb = Box(along(centre, hc, arm * mid, side * (CROSS_WIDTH / 2 + KERB_WIDTH / 2)), hc,
                               KERB_WIDTH / 2, (reach - self.width / 2 - KERB_WIDTH) / 2)
                    self.parts.append(Part("kerb", kerb, self.top, KERB_HEIGHT))
            u, q = reach - 4, CROSS_WIDTH / 4
            loop = [along(centre, hc, -u, q), along(centre, hc, u, q), along(centre, hc, u, -q),
                    along(centre, hc, -u, -q)]
            self.traffic.append((loop, [(0, 2, 1, 3)[j % 4] for j in range(row.cars_per_street)]))

    def _minus_gaps(self, i, s0, s1, extra=0.0):
        """[s0, s1] less the stretches where cross streets meet segment i."""
        pieces = [(s0, s1)]
        for j, s in self.gaps:
            if j != i:
                continue
            cut = CROSS_WIDTH / 2 + KERB_WIDTH + extra
            pieces = [p for lo, hi in pieces for p in ((lo, min(hi, s - cut)), (max(lo, s + cut), hi)) if p[1] > p[0]]
        return pieces

    # -- opponents -----------------------------------------------------------------------------

    def _opponents(self, row):
        """Opponents race for the same spot in their own lanes and merge into the bay at the end."""
        if row.opponents == 0:
            return
        lane = self.width / 2 - OPPONENT_HALF_WIDTH - 0.4
        centre, h, _, length = self.spot
        for j in range(row.opponents):
            side = 1 if j % 2 == 0 else -1
            head_start = -3.0 if j < 2 else 9.0
            offset = [self._offset_vertex(k, side * lane) for k in range(len(self.vertices) - 1)]
            offset.append(along(centre, h, -(length / 2 + 14), side * lane))
            offset.append(along(centre, h, -(length / 2 + 3)))
            offset.append(self.route[-1])
            offset[0] = along(offset[0], self.segments[0][2], head_start)
            self.opponents.append((offset[0], self.segments[0][2], rounded(offset, self._radius)))

    def _offset_vertex(self, k, lateral):
        """Vertex k moved `lateral` metres to the right of the centreline (mitred at corners)."""
        v = self.vertices[k]
        if k == 0:
            return along(v, self.segments[0][2], 0, lateral)
        h0, h1 = self.segments[k - 1][2], self.segments[k][2]
        r0, r1 = right_of(h0), right_of(h1)
        n = (r0[0] + r1[0], r0[1] + r1[1])
        scale = lateral / (n[0] * r0[0] + n[1] * r0[1])
        return (v[0] + n[0] * scale, v[1] + n[1] * scale)

    # -- water, zones, scenery -----------------------------------------------------------------

    def _water(self, row):
        """A lake or river beside a stretch of road; driving into it ends the level."""
        water = row.extras.get("water")
        if not water:
            return
        i = water["segment"]
        a, _, h, length = self.segments[i]
        side = -1 if water["side"] == "left" else 1
        width, along_road = water.get("width", 24.0), water.get("length", length * 0.8)
        lateral = side * (self.width / 2 + water.get("gap", 6.0) + width / 2)
        box = Box(along(a, h, length / 2, lateral), h, width / 2, along_road / 2)
        for p in box.corners() + [box.centre]:
            if any(j != i and point_segment_distance(p, c, d) < self.width / 2 + 3
                   for j, (c, d, _, _) in enumerate(self.segments)):
                raise ValueError(f"level {self.number}: the water beside segment {i} reaches another road")
        self.parts.append(Part("water", box, 0.0, 2.0, "Lake" if along_road < 2.5 * width else "River"))

    def _sky_zone(self):
        """A raised road has a game-over zone on the ground below, wide enough to catch a fall."""
        if self.top <= 0:
            return
        xs = [p[0] for p in self.vertices]
        zs = [p[1] for p in self.vertices]
        centre = ((min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2)
        box = Box(centre, 0, (max(xs) - min(xs)) / 2 + 60, (max(zs) - min(zs)) / 2 + 60)
        self.parts.append(Part("zone", box, 0, 2.0, "GameOverZone"))

    def _scenery(self):
        """Trees, buildings or lamps beside the road where they stand clear of every road and water."""
        look = self.row.look
        kind, lateral, every = {"city": ("Building", 14.0, 35.0), "night": ("Lamp", 1.9, 30.0),
                                "offroad": ("Tree", 9.0, 22.0), "sky": ("Tree", 0, 0)}[look]
        if every == 0:
            return
        clearance = {"Building": 12.0, "Lamp": 1.5, "Tree": 6.0}[kind]
        k = 0
        for i, (a, _, h, length) in enumerate(self.segments):
            s = 8.0
            while s < length - 8.0 and len(self.scenery) < 10:
                side = 1 if k % 2 == 0 else -1
                k += 1
                p = along(a, h, s, side * (self.width / 2 + lateral))
                s += every
                if self._clear_for_scenery(p, clearance):
                    self.scenery.append((kind, p, h))

    def _clear_for_scenery(self, p, clearance):
        if any(point_segment_distance(p, a, b) < self.width / 2 + clearance - 0.01 for a, b, _, _ in self.segments):
            return False
        return not any(q.kind in ("water", "cross") and dist(p, q.box.centre) < q.box.radius() + clearance
                       for q in self.parts)
