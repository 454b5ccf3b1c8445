"""A level's layout on the ground, worked out from its table row (see table.py).

The plan holds everything the scene needs as plain geometry: the road's centreline and width,
the route the bus drives (the centreline with rounded corners, ending where the bus stops), the
parking spot and its bay or the two stops, bounds, barriers, cross streets with traffic loops,
opponents' paths, water and scenery.

Every road is closed in: a wall along each edge, across each end and across the end of each
cross street, meeting at the corners, so that a vehicle can leave a level by no way but its
goal. The walls are solid and taller than a bus's body stands off the road, so the body meets a
wall face to face and stops, where a low kerb would pass under the body and catch it while the
wheels ride up. What touches is told apart by its part kind: a "barrier" ends a parking level
(roadside rails in the line of the walls, bollards, the bay), a "bound" only stops the vehicle
(the walls, the shore of water, and in passenger levels, where no barrier ends the level, the
bollards). A barrier or a wall that would touch a bus driving the route is an error, except
roadside rails, which are left out where they would (a rail may only line the road, never
block it).
"""
import math

from levelgen import hazards
from levelgen.geometry import (Box, along, direction, dist, heading_of, length_of, point_at, point_segment_distance,
                               rounded, samples, segments_distance, tangents, turn_between)

BUS_HALF_WIDTH, BUS_HALF_LENGTH = 1.25, 6.0  # the bus-sized box every route is checked with
OPPONENT_HALF_WIDTH, OPPONENT_HALF_LENGTH = 1.1, 3.0
CORNER_EASE = 15.0  # metres over which an opponent's lane closes in before a corner and opens after it
RIDE_HEIGHT = 1.4  # a vehicle's origin above the road when it rests on its wheels
# The walls that close the roads in: a bus body stands 0.3 to 0.7 m off the road (loaded to
# unloaded springs), so a 0.9 m wall always meets its side, and the wheels never reach its top.
BOUND_WIDTH, BOUND_HEIGHT = 0.4, 0.9
RAIL_LENGTH, RAIL_WIDTH, BARRIER_HEIGHT = 4.0, BOUND_WIDTH, 1.0  # rails stand in the walls' line
# The inside of every corner is cut off square to the corner, this far along both inner edges,
# and paved, which gives a long bus the room its inner side sweeps through there.
CHAMFER = 4.0
SEAM = 0.1  # metres by which touching walls and rails overlap
WALL = 0.5  # thickness of the bay walls
BOLLARD = 0.4
CROSS_WIDTH, CROSS_ARM = 7.0, 22.0
START_APRON = 10.0  # road behind the start marker
PASSENGER_RUN_OUT = 15.0  # road beyond the drop-off
FINISH_STRIP = 2.0  # depth of the spot's trigger at the back of the bay
STOP_LENGTH = 10.0
ROAD_SURFACE = 0.03  # thickness of a road laid on the ground
# What stands beside the roads of each look: (kind, metres from the road's edge, metres apart).
# Night streets have lamps and the houses whose windows are lit.
SCENERY = {"city": (("Building", 14.0, 35.0),), "night": (("Lamp", 1.9, 30.0), ("Building", 14.0, 35.0)),
           "offroad": (("Tree", 9.0, 22.0),), "sky": ()}
SCENERY_PER_KIND = 10


class Part:
    """One box of the level: a footprint, its height range and what it is."""

    def __init__(self, kind, box, bottom, height, name=""):
        self.kind, self.box, self.bottom, self.height, self.name = kind, box, bottom, height, name


class LevelPlan:
    def __init__(self, row, goal):
        self.row, self.goal, self.number = row, goal, row.number
        self.width = row.road_width
        self.top = row.elevation  # height of the road surface
        self.parts = []  # Part list: road, cross, bound, barrier, water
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
        self._bay()
        self._gates(row)
        self._rails(row)
        hazards.place(self, row, Part)
        self._walls()
        self._chamfers()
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
        """The radius of a corner of the route that leaves the bus-sized box the most room on its
        worse side: inside, from the middle of the chamfer across the corner of the road's inner
        edges; outside, from the outer edge, which its ends swing towards while it turns about its
        middle (4 to 15 m)."""
        half, a, b = self.width / 2, BUS_HALF_WIDTH, BUS_HALF_LENGTH
        cos_half = math.cos(math.radians(turn) / 2)
        cut = CHAMFER * math.sin(math.radians(turn) / 2)  # how far the chamfer lies beyond the corner

        def room(r):
            inside = (r - a) - ((r - half) / cos_half - cut)
            swung = min(math.atan2(b, r + a), math.radians(turn))  # where the swing is widest
            outside = half - (-r + (r + a) * math.cos(swung) + b * math.sin(swung))
            return inside, outside

        return max((4.0 + 0.25 * k for k in range(45)), key=lambda r: min(room(r)))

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

    # -- road, walls, bay ----------------------------------------------------------------------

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

    def _walls(self):
        """A wall along both edges of every segment, less the cross streets and the rails, and
        one across each end of the road."""
        offset = self.width / 2 + BOUND_WIDTH / 2
        n = len(self.segments)
        for i in range(n):
            for side in (-1, 1):
                # Up to the cross streets' edges, where their own walls meet these.
                pieces = self._minus_gaps(i, *self._wall_span(i, side), extra=-BOUND_WIDTH)
                for lo, hi in self._minus_rails(i, side, pieces):
                    self._wall(i, lo, hi, side * offset, BOUND_WIDTH / 2, "Wall")
        ends = ((0, -START_APRON - BOUND_WIDTH), (n - 1, self.segments[-1][3] + self._extents(n - 1)[1]))
        for i, s in ends:
            self._wall(i, s, s + BOUND_WIDTH, 0, self.width / 2 + BOUND_WIDTH, "EndWall")

    def _wall_span(self, i, side):
        """(s0, s1): how far the wall on `side` (-1 left, 1 right) of segment i reaches along it."""
        back, front = self._extents(i)
        s0, s1 = -back, self.segments[i][3] + front
        if i > 0:
            s0 = self._corner_trim(i - 1, side, start=True)
        if i < len(self.segments) - 1:
            s1 = self.segments[i][3] + self._corner_trim(i, side, start=False)
        return s0, s1

    def _wall(self, i, s0, s1, lateral, half_width, name):
        self._piece("bound", i, s0, s1, lateral, half_width, self.top, BOUND_HEIGHT)
        self.parts[-1].name = name
        if self._blocks_a_drive(self.parts[-1]):
            raise ValueError(f"level {self.number}: the {name} on segment {i} is in the way of the route")

    def _corner_trim(self, i, side, start):
        """Where the wall on `side` (-1 left, 1 right) meets the corner after segment i.

        On the outside of the turn both walls reach past the corner until their outer faces
        meet; on the inside both stop CHAMFER metres short of where their faces towards the road
        would meet, at the ends of the chamfer's wall (a SEAM past them).
        """
        turn = turn_between(self.segments[i][2], self.segments[i + 1][2])
        if abs(turn) < 1:
            return 0.0  # straight on: the walls just meet
        half = math.tan(math.radians(abs(turn)) / 2)
        inside = (turn > 0) == (side > 0)
        trim = -(self.width / 2 * half + CHAMFER - SEAM) if inside else (self.width / 2 + BOUND_WIDTH) * half
        return -trim if start else trim

    def _chamfer_points(self, k):
        """The corner where the inner edges at vertex k meet, and the chamfer's ends on them."""
        half = self.width / 2
        h0, h1 = self.segments[k - 1][2], self.segments[k][2]
        turn = turn_between(h0, h1)
        side = 1 if turn > 0 else -1
        corner = along(self.vertices[k], h0, -half * math.tan(math.radians(abs(turn)) / 2), side * half)
        return corner, along(corner, h0, -CHAMFER), along(corner, h1, CHAMFER)

    def _chamfers(self):
        """At the inside of each corner: the road paved over the triangle between the inner edges'
        corner and the points CHAMFER metres back along them, and a wall across."""
        for k in range(1, len(self.vertices) - 1):
            if abs(turn_between(self.segments[k - 1][2], self.segments[k][2])) < 1:
                continue
            corner, p1, p2 = self._chamfer_points(k)
            mid = ((p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2)
            heading, length, depth = heading_of(p1, p2), dist(p1, p2), dist(mid, corner)
            out = ((mid[0] - corner[0]) / depth, (mid[1] - corner[1]) / depth)  # away from the road
            paving = Box(((mid[0] + corner[0]) / 2, (mid[1] + corner[1]) / 2), heading, depth / 2, length / 2)
            if self.top > 0:
                self.parts.append(Part("road", paving, self.top - 1.0, 1.0))
            else:
                self.parts.append(Part("road", paving, 0.0, ROAD_SURFACE))
            wall = Box((mid[0] + out[0] * BOUND_WIDTH / 2, mid[1] + out[1] * BOUND_WIDTH / 2), heading,
                       BOUND_WIDTH / 2, length / 2)
            self.parts.append(Part("bound", wall, self.top, BOUND_HEIGHT, "CornerWall"))
            if self._blocks_a_drive(self.parts[-1]):
                raise ValueError(f"level {self.number}: the wall across corner {k} is in the way of the route")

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
        """A barrier in a parking level; in a passenger level, where touching one ends nothing,
        the same obstacle is a bound."""
        kind = "barrier" if self.goal == "parking" else "bound"
        self._piece(kind, i, s0, s1, lateral, half_width, self.top, height)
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
        """Guard rails in stretches of a parking road's walls, in their line; one that would
        touch a drive or another road is left out. (A passenger level has none: there a rail
        would be just a piece of wall.)"""
        self.rails = []  # (segment, side, s0, s1): the stretches of wall the rails take
        if self.goal != "parking":
            return
        offset = self.width / 2 + RAIL_WIDTH / 2
        for i, lo, hi in self._usable(10.0):
            count = round(row.rails_per_100m * (hi - lo) / 100)
            for k in range(count):
                s = lo + (hi - lo) * (k + 0.5) / count
                for side in (-1, 1):
                    s0, s1 = self._wall_span(i, side)
                    if not s0 <= s - RAIL_LENGTH / 2 < s + RAIL_LENGTH / 2 <= s1:
                        continue  # it would reach into a corner's chamfer
                    self._piece("barrier", i, s - RAIL_LENGTH / 2, s + RAIL_LENGTH / 2, side * offset, RAIL_WIDTH / 2,
                                self.top, BARRIER_HEIGHT)
                    rail = self.parts[-1]
                    rail.name = "Rail"
                    if self._blocks_a_drive(rail) or self._near_other_road(rail.box.centre, i, 1.5):
                        self.parts.pop()
                    else:
                        self.rails.append((i, side, s - RAIL_LENGTH / 2, s + RAIL_LENGTH / 2))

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
            for arm in (-1, 1):  # the side street's walls, on both arms, and across its ends
                inner = self.width / 2 + BOUND_WIDTH - SEAM  # into the main road's walls
                for side in (-1, 1):
                    wall = Box(along(centre, hc, arm * (inner + reach) / 2, side * (CROSS_WIDTH / 2 + BOUND_WIDTH / 2)),
                               hc, BOUND_WIDTH / 2, (reach - inner) / 2)
                    self.parts.append(Part("bound", wall, self.top, BOUND_HEIGHT, "Wall"))
                end = Box(along(centre, hc, arm * (reach + BOUND_WIDTH / 2)), hc, CROSS_WIDTH / 2 + BOUND_WIDTH,
                          BOUND_WIDTH / 2)
                self.parts.append(Part("bound", end, self.top, BOUND_HEIGHT, "EndWall"))
            u, q = reach - 4, CROSS_WIDTH / 4
            loop = [along(centre, hc, -u, q), along(centre, hc, u, q), along(centre, hc, u, -q),
                    along(centre, hc, -u, -q)]
            self.traffic.append((loop, [(0, 2, 1, 3)[j % 4] for j in range(row.cars_per_street)]))

    def open_stretches(self, i, s0, s1, extra=0.0):
        """[s0, s1] of segment i less where cross streets meet it (widened by `extra` each way)."""
        return self._minus_gaps(i, s0, s1, extra)

    def extents(self, i):
        """(back, front): how far the road of segment i reaches behind its start and beyond its end."""
        return self._extents(i)

    def _minus_gaps(self, i, s0, s1, extra=0.0):
        """[s0, s1] less the stretches where cross streets meet segment i."""
        pieces = [(s0, s1)]
        for j, s in self.gaps:
            if j != i:
                continue
            cut = CROSS_WIDTH / 2 + BOUND_WIDTH + extra
            pieces = [p for lo, hi in pieces for p in ((lo, min(hi, s - cut)), (max(lo, s + cut), hi)) if p[1] > p[0]]
        return pieces

    def _minus_rails(self, i, side, pieces):
        """The stretches of `pieces` (of segment i, on `side`) that no rail or opening at a crossing
        takes; each reaches a hand's breadth into the rail beside it, so that the line has no seam."""
        for j, rail_side, lo, hi in self.rails + self.openings:
            if j != i or rail_side != side:
                continue
            lo, hi = lo + SEAM, hi - SEAM
            pieces = [p for a, b in pieces for p in ((a, min(b, lo)), (max(a, hi), b)) if p[1] > p[0]]
        return pieces

    # -- opponents -----------------------------------------------------------------------------

    def _opponents(self, row):
        """Opponents race for the same spot in their own lanes, beside the route and parallel to it,
        and merge into the bay at the end. A lane on the inside of a corner closes in towards the
        route there as far as the corner's chamfer needs: the lane's arc, concentric with the route's,
        keeps the opponent's inner side clear of the chamfer's ends and middle. It eases in and out
        over CORNER_EASE metres."""
        if row.opponents == 0:
            return
        lane = self.width / 2 - OPPONENT_HALF_WIDTH - 0.4
        corners = []  # (vertex, reach of its arc, turn sign, the lane's offset inside it)
        for k in range(1, len(self.vertices) - 1):
            turn = turn_between(self.segments[k - 1][2], self.segments[k][2])
            if abs(turn) < 1:
                continue
            radius = self._radius(abs(turn))
            reach = radius * math.tan(math.radians(abs(turn)) / 2)
            side = math.copysign(1, turn)
            centre = along(self.vertices[k], self.segments[k - 1][2], -reach, side * radius)  # of the arc
            _, p1, p2 = self._chamfer_points(k)
            nearest = max(dist(centre, p1), dist(centre, ((p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2)))
            limit = radius - OPPONENT_HALF_WIDTH - 0.3 - nearest
            corners.append((self.vertices[k], reach, side, min(lane, limit)))
        centre, h, _, length = self.spot
        corner = self.vertices[-2]  # where the last stretch, which the lanes leave, begins
        merge = dist(corner, centre) - (length / 2 + 14)
        points = [p for p, _ in samples(self.route, 2.0)][:-1]
        for j in range(row.opponents):
            side = 1 if j % 2 == 0 else -1
            head_start = -3.0 if j < 2 else 9.0
            path = [along(p, t, 0, side * self._lane_at(p, lane, side, corners))
                    for p, t in zip(points, tangents(points))]
            # Room before the merge for its rounded turn.
            while len(path) > 1 and self._along(corner, h, path[-1]) > merge - 10:
                path.pop()
            start = along(path[0], self.segments[0][2], head_start)
            while len(path) > 2 and self._along(path[0], self.segments[0][2], path[1]) <= head_start:
                path.pop(1)
            path[0] = start
            # An opponent stops as the bus does, its front just inside the spot's trigger at the back.
            merging = [path[-1], along(centre, h, -(length / 2 + 14), side * lane),
                       along(centre, h, -(length / 2 + 3)), along(centre, h, length / 2 - OPPONENT_HALF_LENGTH - 0.5)]
            path = path[:-1] + rounded(merging, self._radius)
            self.opponents.append((path[0], self.segments[0][2], path))

    @staticmethod
    def _lane_at(p, lane, side, corners):
        """The offset of a lane on `side` at route point p: `lane`, less near corners it is inside of."""
        offset = lane
        for vertex, reach, turn_side, inside in corners:
            if turn_side != side:
                continue
            ease = min(max((reach + CORNER_EASE - dist(p, vertex)) / CORNER_EASE, 0.0), 1.0)
            offset = min(offset, lane - ease * (lane - inside))
        return offset

    @staticmethod
    def _along(corner, heading, p):
        """How far p lies along a stretch of road that leaves `corner` at `heading`."""
        d = direction(heading)
        return (p[0] - corner[0]) * d[0] + (p[1] - corner[1]) * d[1]

    # -- water, scenery ------------------------------------------------------------------------

    def _water(self, row):
        """A lake or river beside a stretch of road, behind the road's wall. In a passenger level
        it is a game-over zone (driving into it ends the level); a parking level, which nothing
        but a barrier, an opponent or the clock ends, rims it with a shore wall instead."""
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
        if self.goal == "parking":
            self._shore(box)

    def _shore(self, water):
        """A wall round the water's edge, outside it."""
        c, h = water.centre, water.heading
        hw, hl, t = water.half_width, water.half_length, BOUND_WIDTH
        for side in (-1, 1):
            self.parts.append(Part("bound", Box(along(c, h, 0, side * (hw + t / 2)), h, t / 2, hl + t), 0.0,
                                   BOUND_HEIGHT, "Shore"))
            self.parts.append(Part("bound", Box(along(c, h, side * (hl + t / 2)), h, hw, t / 2), 0.0,
                                   BOUND_HEIGHT, "Shore"))

    def _sky_zone(self):
        """A raised road has a game-over zone on the ground below, wide enough to catch a fall.
        The road's walls keep a bus on the deck; the zone ends the level should one leave it."""
        if self.top <= 0:
            return
        xs = [p[0] for p in self.vertices]
        zs = [p[1] for p in self.vertices]
        centre = ((min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2)
        box = Box(centre, 0, (max(xs) - min(xs)) / 2 + 60, (max(zs) - min(zs)) / 2 + 60)
        self.parts.append(Part("zone", box, 0, 2.0, "GameOverZone"))

    def _scenery(self):
        """Buildings, trees or lamps beside the road where they stand clear of every road and
        water, up to SCENERY_PER_KIND of each kind. A building is turned so that its local -x
        faces the road (its door is on that side)."""
        for kind, lateral, every in SCENERY[self.row.look]:
            clearance = {"Building": 12.0, "Lamp": 1.5, "Tree": 6.0}[kind]
            k, placed = 0, 0
            for i, (a, _, h, length) in enumerate(self.segments):
                s = 8.0
                while s < length - 8.0 and placed < SCENERY_PER_KIND:
                    side = 1 if k % 2 == 0 else -1
                    k += 1
                    p = along(a, h, s, side * (self.width / 2 + lateral))
                    s += every
                    if self._clear_for_scenery(p, clearance):
                        turned = kind == "Building" and side < 0
                        self.scenery.append((kind, p, (h + 180) % 360 if turned else h))
                        placed += 1

    def _clear_for_scenery(self, p, clearance):
        if any(point_segment_distance(p, a, b) < self.width / 2 + clearance - 0.01 for a, b, _, _ in self.segments):
            return False
        return not any((q.kind in ("water", "cross", "walk") or q.name == "CornerWall") and
                       dist(p, q.box.centre) < q.box.radius() + clearance for q in self.parts)
