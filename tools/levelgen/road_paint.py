"""What is painted or laid on the ground of a level, "Paint" in L<n>: flat decals just above the
surfaces they lie on, none of them solid.

    EdgeLine / CentreLine   on roads with lines: a white line along both edges and the dashed
                            centre line, along each stretch of road between its corners, broken
                            where cross streets join and stopping short of the bay
    Arrow                   straight-on arrows on the centre line: after the start, after each
                            corner, and before the bay
    Verge                   outside the walls along both sides of every stretch: pavement in
                            town, gravel off road (none on a raised road)
    CarPark                 parking levels on paved ground: a row of painted bays beside the
                            last stretch, on each side that has room, the target bay between

Each piece is one plane: the repeat of its texture is set by its material's tiling, so a
100 m line costs one draw, not one per dash.
"""
import math

from levelgen.geometry import Box, along, turn_between
from levelgen.objects import renderer, thing
from levelgen.plan import BOUND_WIDTH, CHAMFER, CROSS_WIDTH, START_APRON, WALL

LIFT = 0.01  # metres above the surface a decal lies (clear of its depth, no flicker)
LINE_WIDTH, EDGE_INSET = 0.15, 0.35  # the painted lines, and the edge lines' distance from the edge
CORNER_CLEAR = 2.0  # metres the lines stop short of where two stretches' roads meet
ARROW_SIZE = (1.4, 4.0)  # width and length of an arrow
ARROW_AFTER = 8.0  # metres past a corner (or the start) an arrow is painted
VERGE_WIDTH = 3.0
CAR_PARK_DEPTH = 5.0  # one repeat of the car park texture: the back line at its far edge


class RoadPaint:
    def __init__(self, plan, palette, look):
        self.plan, self.m, self.look = plan, palette, look
        self.count = {}

    def build(self):
        p = self.plan
        children = []
        surface = p.top + (0.0 if p.top > 0 else 0.03) + LIFT
        for i in range(len(p.segments)):
            if self.look["lines"]:
                children += self._lines(i, surface)
                children += self._arrows(i, surface)
            if self.look["verge"] and p.top <= 0:
                children += self._verges(i)
        if p.goal == "parking" and p.top <= 0 and self.look["lines"]:
            children += self._car_parks()
        return thing("Paint", children=children)

    def _name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    def _plane(self, base, material, i, s0, s1, lateral, width, y, heading_turn=0):
        a, _, h, _ = self.plan.segments[i]
        x, z = along(a, h, (s0 + s1) / 2, lateral)
        return thing(self._name(base), [renderer("plane", (width, 1, s1 - s0), self.m(material))],
                     position=(x, y, z), heading=(h + heading_turn) % 360)

    def _line_span(self, i):
        """(s0, s1): how far the painted lines of segment i reach along it."""
        p = self.plan
        length = p.segments[i][3]
        s0 = -START_APRON + 1.0 if i == 0 else p.width / 2 + CORNER_CLEAR
        if i < len(p.segments) - 1:
            s1 = length - p.width / 2 - CORNER_CLEAR
        elif p.goal == "parking":
            s1 = length - p.spot[3] / 2 - WALL - 1.0
        else:
            s1 = length + p.extents(i)[1] - 1.0
        return s0, s1

    def _lines(self, i, y):
        s0, s1 = self._line_span(i)
        out = []
        for lo, hi in self.plan.open_stretches(i, s0, s1, extra=0.5):
            if hi - lo < 1.0:
                continue
            for side in (-1, 1):
                out.append(self._plane("EdgeLine", "LaneLine", i, lo, hi, side * (self.plan.width / 2 - EDGE_INSET),
                                       LINE_WIDTH, y))
            out.append(self._plane("CentreLine", "LaneDash", i, lo, hi, 0, LINE_WIDTH, y + 0.002))
        return out

    def _arrows(self, i, y):
        """An arrow ARROW_AFTER metres into the stretch and, on the bay's stretch, one before the
        bay when that is well clear of the first; none where a cross street would take it."""
        p = self.plan
        s0, s1 = self._line_span(i)
        spots = [s0 + ARROW_AFTER]
        before_bay = s1 - ARROW_SIZE[1] - 6.0
        if i == len(p.segments) - 1 and p.goal == "parking" and before_bay - spots[0] > 2 * ARROW_SIZE[1]:
            spots.append(before_bay)
        clear = p.open_stretches(i, s0, s1, extra=2.0)
        out = []
        for s in spots:
            lo, hi = s - ARROW_SIZE[1] / 2, s + ARROW_SIZE[1] / 2
            if any(a <= lo and hi <= b for a, b in clear):
                out.append(self._plane("Arrow", "RoadArrow", i, lo, hi, 0, ARROW_SIZE[0], y + 0.004))
        return out

    def _verge_end(self, i, side, lateral, start):
        """Where the verge at `lateral` on `side` meets the one of the next (or last) stretch:
        on the outside of a corner both reach until they meet; on the inside they stop short of
        the corner's chamfer."""
        p = self.plan
        j = i - 1 if start else i
        turn = turn_between(p.segments[j][2], p.segments[j + 1][2])
        if abs(turn) < 1:
            return 0.0
        reach = lateral * math.tan(math.radians(abs(turn)) / 2)
        inside = (turn > 0) == (side > 0)
        return -(reach + CHAMFER) if inside else reach

    def _verges(self, i):
        p = self.plan
        length = p.segments[i][3]
        back, front = p.extents(i)
        lateral = p.width / 2 + BOUND_WIDTH + VERGE_WIDTH / 2
        out = []
        for side in (-1, 1):
            s0 = -back - BOUND_WIDTH if i == 0 else -self._verge_end(i, side, lateral, start=True)
            s1 = length + (front + BOUND_WIDTH if i == len(p.segments) - 1 else self._verge_end(i, side, lateral, False))
            for lo, hi in p.open_stretches(i, s0, s1, extra=0.2):  # up to the cross streets' walls
                if hi - lo > 1.0:
                    # Each stretch's verges a hair apart in height, so that where two meet at a
                    # corner neither flickers through the other.
                    out.append(self._plane("Verge", self.look["verge"], i, lo, hi, side * lateral, VERGE_WIDTH,
                                           0.02 + 0.002 * (i % 3)))
        return out

    def _car_parks(self):
        """Bays beside the target bay, outside the verges of the last stretch, where nothing
        else lies on the ground there (water, a cross street)."""
        p = self.plan
        i = len(p.segments) - 1
        a, _, h, length = p.segments[i]
        spot_length = p.spot[3]
        lateral = p.width / 2 + BOUND_WIDTH + (VERGE_WIDTH if self.look["verge"] else 0) + CAR_PARK_DEPTH / 2
        s0, s1 = length - spot_length / 2 - 5.0, length + spot_length / 2
        out = []
        for side in (-1, 1):
            box = Box(along(a, h, (s0 + s1) / 2, side * lateral), h, CAR_PARK_DEPTH / 2, (s1 - s0) / 2)
            if any(q.kind in ("water", "cross") and q.box.overlaps(box) for q in p.parts):
                continue
            if any(j == i and s0 - CROSS_WIDTH < s < s1 + CROSS_WIDTH for j, s in p.gaps):
                continue
            # The texture's bays open towards its left edge: turned about, on the left side.
            out.append(self._plane("CarPark", "CarPark", i, s0, s1, side * lateral, CAR_PARK_DEPTH, 0.025,
                                   heading_turn=0 if side > 0 else 180))
        return out
