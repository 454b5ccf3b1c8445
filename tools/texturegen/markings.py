"""Paint on the roads: lines, dashes, arrows, the bays of a car park and the target bay.

Paint is white (or yellow) and a little worn: the wear thins it where noise says so. Markings
laid over the asphalt as decals carry their shape in the alpha channel (see-through where there
is no paint); the car park and the target bay are whole surfaces and opaque. A ground texture's
top row is the far end (+z) of what it covers."""
from texturegen._canvas import Canvas, clamp, fbm

WHITE = (0.96, 0.96, 0.93)
YELLOW = (1.0, 0.8, 0.12)
BAY_BLUE = (0.16, 0.33, 0.58)
ASPHALT = (0.3, 0.31, 0.33)


def _worn(c, seed, strength=0.35):
    """Thins the paint by noise: alpha falls to 1 - strength where the paint is most worn."""
    wear = fbm(c.w, 8, seed, octaves=3) if c.w == c.h else None
    if wear is None:
        square = fbm(max(c.w, c.h), 8, seed, octaves=3)
        side = max(c.w, c.h)
        wear = [square[(y % side) * side + (x % side)] for y in range(c.h) for x in range(c.w)]
    c.a = [a * (1 - strength * clamp((w - 0.35) * 2.5)) for a, w in zip(c.a, wear)]


def lane_line():
    """A solid line's paint, repeating along it: worn white, opaque."""
    c = Canvas(64, 64, WHITE + (1,))
    wear = fbm(64, 8, 81, octaves=3)
    c.multiply(wear, 0.78, 1.0)
    return c.result()


def lane_dash():
    """The centre line: a dash over the first half of each repeat, bare asphalt the rest."""
    c = Canvas(64, 256, (0, 0, 0, 0))
    c.rect(0, 128, 64, 256, WHITE + (1,))  # rows 128..255: the near half of the repeat
    _worn(c, 82)
    return c.result()


def road_arrow():
    """A straight-on arrow pointing to the top (the way traffic goes), on a clear ground."""
    w, h = 128, 256
    c = Canvas(w, h, WHITE + (0,))
    shaft = [(w * 0.4, h * 0.98), (w * 0.6, h * 0.98), (w * 0.6, h * 0.42), (w * 0.4, h * 0.42)]
    head = [(w * 0.5, h * 0.04), (w * 0.92, h * 0.45), (w * 0.08, h * 0.45)]
    c.polygon(shaft, WHITE + (1,), samples=2)
    c.polygon(head, WHITE + (1,), samples=2)
    _worn(c, 83, 0.3)
    return c.result()


def car_park():
    """Bays side by side along a strip beside the road: asphalt with a white line across the
    strip every half repeat, from near the road (left) to the line along the back (right)."""
    s = 256
    shade = fbm(s, 16, 84, octaves=3)
    c = Canvas.from_shade([0.85 + 0.2 * (v - 0.5) for v in shade], ASPHALT)
    paint = Canvas(s, s, WHITE + (0,))
    for y in (0, s // 2, s):
        paint.rect(s * 0.08, y - 3, s, y + 3, WHITE + (1,))
    paint.rect(s - 6, 0, s, s, WHITE + (1,))
    _worn(paint, 85, 0.4)
    for i, a in enumerate(paint.a):
        c.blend(i, WHITE, a)
    return c.result()


def target_bay():
    """The bay the bus is to park in, painted all over so that it stands out from any other:
    blue, a yellow frame inside the white bay lines, yellow chevrons pointing in to the back
    (top), and a broad yellow stop bar across the back."""
    w, h = 128, 512
    shade = fbm(128, 8, 86, octaves=3)
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            v = 0.9 + 0.16 * (shade[(y % 128) * 128 + x] - 0.5)
            c.r[y * w + x], c.g[y * w + x], c.b[y * w + x] = BAY_BLUE[0] * v, BAY_BLUE[1] * v, BAY_BLUE[2] * v
    paint = Canvas(w, h, YELLOW + (0,))
    m = 10  # the frame, inside the white lines
    for x0, y0, x1, y1 in ((m, m, m + 5, h - m), (w - m - 5, m, w - m, h - m), (m, m, w - m, m + 5),
                           (m, h - m - 5, w - m, h - m)):
        paint.rect(x0, y0, x1, y1, YELLOW + (1,))
    paint.rect(m, 30, w - m, 56, YELLOW + (1,))  # the stop bar at the back
    for k in range(4):
        tip = 110 + 90 * k
        arm = [(w * 0.5, tip), (w * 0.86, tip + 40), (w * 0.86, tip + 62), (w * 0.5, tip + 22),
               (w * 0.14, tip + 62), (w * 0.14, tip + 40)]
        paint.polygon(arm, YELLOW + (1,), samples=2)
    _worn(paint, 87, 0.25)
    for i, a in enumerate(paint.a):
        c.blend(i, YELLOW, a)
    return c.result()


TEXTURES = {"lane_line": lane_line, "lane_dash": lane_dash, "road_arrow": road_arrow, "car_park": car_park,
            "target_bay": target_bay}
