"""Plane geometry of the level generator, on the ground plane (x right, z forward).

A heading is in degrees, clockwise seen from above: 0 faces +z, 90 faces +x, the same yaw the
engine gives an object with euler [0, heading, 0]. Boxes are oriented rectangles (footprints).
"""
import math

ARC_STEP = 5.0  # degrees of a rounded corner between two route points


def direction(heading):
    h = math.radians(heading)
    return (math.sin(h), math.cos(h))


def right_of(heading):
    h = math.radians(heading)
    return (math.cos(h), -math.sin(h))


def add(p, d, s=1.0):
    return (p[0] + d[0] * s, p[1] + d[1] * s)


def along(p, heading, forward, lateral=0.0):
    """The point `forward` metres ahead of p and `lateral` metres to its right."""
    return add(add(p, direction(heading), forward), right_of(heading), lateral)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def heading_of(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360


def turn_between(h0, h1):
    """Signed turn from h0 to h1 in degrees, -180..180; positive turns right."""
    return (h1 - h0 + 180) % 360 - 180


def point_segment_distance(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    length2 = ax * ax + az * az
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / length2))
    return dist(p, (a[0] + ax * t, a[1] + az * t))


def segments_distance(a, b, c, d):
    """Shortest distance between segments ab and cd (zero when they cross)."""
    def orient(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    if orient(a, b, c) * orient(a, b, d) < 0 and orient(c, d, a) * orient(c, d, b) < 0:
        return 0.0
    return min(point_segment_distance(a, c, d), point_segment_distance(b, c, d),
               point_segment_distance(c, a, b), point_segment_distance(d, a, b))


class Box:
    """An oriented rectangle: centre, heading, half width (across) and half length (along)."""

    def __init__(self, centre, heading, half_width, half_length):
        self.centre, self.heading = centre, heading
        self.half_width, self.half_length = half_width, half_length

    def corners(self):
        c, h = self.centre, self.heading
        return [along(c, h, fz * self.half_length, fx * self.half_width)
                for fx, fz in ((-1, -1), (1, -1), (1, 1), (-1, 1))]

    def radius(self):
        return math.hypot(self.half_width, self.half_length)

    def overlaps(self, other):
        """Separating-axis test of two oriented rectangles (touching edges do not overlap)."""
        if dist(self.centre, other.centre) >= self.radius() + other.radius():
            return False
        mine, theirs = self.corners(), other.corners()
        for axis in (direction(self.heading), right_of(self.heading),
                     direction(other.heading), right_of(other.heading)):
            a = [p[0] * axis[0] + p[1] * axis[1] for p in mine]
            b = [p[0] * axis[0] + p[1] * axis[1] for p in theirs]
            if max(a) <= min(b) or max(b) <= min(a):
                return False
        return True


def rounded(vertices, radius_for):
    """The polyline with each inner corner replaced by a circular arc (points every ARC_STEP degrees,
    fine enough that a bus-sized box turned along each chord stays within a few centimetres of
    where the same box turned along the arc would be).

    radius_for(turn_degrees) gives the arc radius of a corner; an arc never takes more than
    0.45 of either neighbouring segment.
    """
    out = [vertices[0]]
    for i in range(1, len(vertices) - 1):
        a, v, b = vertices[i - 1], vertices[i], vertices[i + 1]
        h0, h1 = heading_of(a, v), heading_of(v, b)
        turn = turn_between(h0, h1)
        if abs(turn) < 1:
            out.append(v)
            continue
        half = math.radians(abs(turn)) / 2
        r = radius_for(abs(turn))
        cut = min(r * math.tan(half), 0.45 * dist(a, v), 0.45 * dist(v, b))
        r = cut / math.tan(half)
        steps = max(2, int(math.ceil(abs(turn) / ARC_STEP)))
        start = along(v, h0, -cut)
        side = 1 if turn > 0 else -1  # the arc's centre lies on the inside of the turn
        centre = along(start, h0, 0, side * r)
        for k in range(steps + 1):
            h = h0 + turn * k / steps
            out.append(along(centre, h, 0, -side * r))
    out.append(vertices[-1])
    return out


def tangents(points):
    """The direction of a polyline at each of its points: that of its piece at either end, and at
    an inner point halfway between the two pieces that meet there (along a polyline of short
    pieces round a corner, the corner's own direction)."""
    headings = [heading_of(a, b) for a, b in zip(points, points[1:])]
    if not headings:
        return [0.0] * len(points)
    inner = [(h0 + turn_between(h0, h1) / 2) % 360 for h0, h1 in zip(headings, headings[1:])]
    return [headings[0]] + inner + [headings[-1]]


def offset(points, lateral):
    """The polyline moved `lateral` metres to its right (left when negative), square to its
    direction at each point: round a corner, a concentric arc."""
    return [along(p, h, 0, lateral) for p, h in zip(points, tangents(points))]


def samples(points, step):
    """(position, heading) every `step` metres along a polyline, both ends included. The heading
    turns evenly along each piece, from the polyline's direction at its start to that at its end
    (see tangents)."""
    points = [p for k, p in enumerate(points) if k == 0 or dist(points[k - 1], p) >= 1e-9]
    if len(points) < 2:
        return [(p, 0.0) for p in points]
    ends = tangents(points)
    result = []
    for k, (a, b) in enumerate(zip(points, points[1:])):
        length, h = dist(a, b), heading_of(a, b)
        n = max(1, int(math.ceil(length / step)))
        h0, h1 = ends[k], ends[k + 1]
        result.extend((along(a, h, length * j / n), (h0 + turn_between(h0, h1) * j / n) % 360) for j in range(n))
    result.append((points[-1], ends[-1]))
    return result


def length_of(points):
    return sum(dist(a, b) for a, b in zip(points, points[1:]))


def point_at(points, distance):
    """(position, heading, segment index) at `distance` metres along a polyline."""
    for i, (a, b) in enumerate(zip(points, points[1:])):
        length = dist(a, b)
        if distance <= length or i == len(points) - 2:
            h = heading_of(a, b)
            return along(a, h, min(distance, length)), h, i
        distance -= length
    raise ValueError("empty polyline")
